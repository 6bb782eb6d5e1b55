// The spinning fan: a loop of frames, or one fixed picture in their place.
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

// The first two choose the frames, and the others only how long each is shown.
enum class SpeedMode : uint8_t {
  kSixFrames = 0,
  kTenFrames = 1,
  kBrisk = 2,
  kAlsoBrisk = 3,
  kCrawling = 4,
  kModerate = 5,
};

class CAnimatedImage final : public CControl, private AnimationClient {
 public:
  using CControl::CControl;

  // Image::kNone goes back to the frames.
  void SetFixedImage(Image image);
  void SetSpeedMode(SpeedMode mode);
  // It stops on the frame that it has reached.
  void SetRunning(bool on);
  Image GetShownImage() const;

  void Draw(CBitmapSurface& surface) override;

 private:
  static constexpr int kInitialFrameMilliseconds = 50;

  struct Sequence {
    Image first;  // The ids count down from it.
    int length;
  };
  static constexpr Sequence kFast{Image::kFastFan0, 6};
  static constexpr Sequence kSlow{Image::kSlowFan0, 10};

  PropertyList GetDefaultLook() const override;
  void OnAnimationFinished(CAnimation& /*animation*/) override { OnTick(); }
  void OnTick();
  void Show(Image fixed, Sequence sequence, int frame);

  CAnimation animation_{*this, kInitialFrameMilliseconds, EaseLinear, AnimationLoop::kAutoReverse};
  Image fixed_ = Image::kNone;
  Sequence sequence_ = kFast;
  int frame_ = 0;
};

}  // namespace orvo
