// A framed box in the middle of the screen, which brings back what it hid when it is destroyed.
#pragma once

#include <string>

#include "core/text_ui/screen_cover.h"
#include "core/text_ui/setup_control.h"

namespace orvo {

enum class TextBandMode {
  kNone,   // The title stands in the frame, and the box casts a shadow.
  kBands,  // The title has a band of its own above the box, and the body one below.
};

class PopupControl : public SetupControl {
 public:
  EFI_STATUS Draw() override;
  EFI_STATUS SetFocus(bool focus) override;

 protected:
  // The first step of setting one up, and the only one that can fail. It takes the pop-up colours.
  EFI_STATUS Open(TextBandMode bands);

  // Inside the box, once that has its place.
  virtual void DrawContent() {}
  virtual void PopupTitleDraw(std::u16string_view text, size_t row) const;

  // Counts the row below and the column right of the box as inside.
  bool IsNearBox(const PointerRecord& click) const;

  std::u16string title_;
  std::u16string body_;
  ScreenCover cover_;

 private:
  void CenterOnScreen();
  size_t TitleBandRows() const;
  size_t BodyBandRows() const;
  TextArea Extent() const;
  void DrawBands();

  TextBandMode bands_ = TextBandMode::kNone;
};

// A line across a box, with its two ends.
std::u16string SeparatorLine(size_t width);

}  // namespace orvo
