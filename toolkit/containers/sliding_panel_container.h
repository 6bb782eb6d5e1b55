// A panel whose content is hidden until the pointer touches its top right corner. It then slides in
// from the right; when the pointer leaves it to the left it slides out, and stays hidden for good.
#pragma once

#include "toolkit/layouts/stack_layout.h"
#include "toolkit/widgets/control.h"

namespace orvo {

class CSlidingPanelContainer final : public CControl, private AnimationClient {
 public:
  explicit CSlidingPanelContainer(CViewNode& parent);

  CViewNode& GetContentView() override { return content_; }
  void ApplyProperties(PropertyList list) override;

  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override { CloseIfLeftOf(event.screen); }
  bool OnKeyAction(KeyAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnEvent(WidgetEvent event) override;

 private:
  static constexpr int kSlideMilliseconds = 700;

  void CloseIfLeftOf(Point pointer);
  void Slide(bool open);
  void OnAnimationProgress(CAnimation& animation, double eased) override;
  void OnAnimationFinished(CAnimation& animation) override;

  CViewNode& content_;
  CStackLayout& layout_;
  CAnimation slide_{*this, kSlideMilliseconds, EaseInCubic};
  std::optional<Point> home_;
  bool open_ = false;
};

}  // namespace orvo
