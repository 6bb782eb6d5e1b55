// The pictures of widget frames, kept for the widgets that have the same one. The boxes of a page
// of settings are alike, so a box that gains or loses the focus, or a page that is built, is
// composed from a frame that was rasterised before instead of anti-aliasing it again.
//
// A picture is handed out shared: the surface that adopts it copies it before drawing on it.
#pragma once

#include <SkBitmap.h>
#include <SkCanvas.h>

#include <functional>
#include <vector>

#include "toolkit/base/geometry.h"
#include "toolkit/widgets/widget.h"

namespace orvo {

// All that a frame's pixels follow.
struct FrameLook {
  Size size;
  WidgetFrame frame;
  bool shadow = false;
  bool border = false;
  bool fill = false;

  friend bool operator==(const FrameLook&, const FrameLook&) = default;
};

class CFramePictures {
 public:
  // Few frames are in use at a time; these bound what is kept beyond them.
  static constexpr size_t kMostPictures = 32;
  static constexpr int64_t kMostPixels = 128 * 1024;

  static CFramePictures& Instance();

  // The picture of the look, which `draw` makes on a transparent canvas of its size when there is
  // none. Null when it is too large to keep, or on failure.
  SkBitmap Find(const FrameLook& look, const std::function<void(SkCanvas&)>& draw);

  size_t size() const { return pictures_.size(); }
  // For a repaint that is to draw every frame anew.
  void Clear();

 private:
  struct Picture {
    FrameLook look;
    SkBitmap pixels;
  };

  void MakeRoom(int64_t pixels);

  std::vector<Picture> pictures_;  // The most recently used first.
  int64_t pixels_ = 0;
};

}  // namespace orvo
