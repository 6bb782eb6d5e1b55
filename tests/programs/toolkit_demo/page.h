// A page made of the toolkit's bases alone: text, pictures, shadows, rows and an animation.
#pragma once

#include <vector>

#include "toolkit/widgets/control.h"

namespace orvo::test {

// Arrows move the focus, Enter or a click slides the marker, and Esc ends the main loop.
class DemoPage final : public CControl, private AnimationClient {
 public:
  explicit DemoPage(CViewNode& parent);

  bool OnKeyAction(KeyAction action) override;
  void OnEvent(WidgetEvent event) override;

 private:
  void AddRows();
  void AddSamples();
  void OnAnimationProgress(CAnimation& animation, double eased) override;
  void OnAnimationFinished(CAnimation& animation) override;

  BoundRecord record_;
  CViewNode* marker_ = nullptr;
  CAnimation slide_{*this, 600, EaseOutQuad};
};

}  // namespace orvo::test
