// A picture that changes with an effect. A click reports kActivated.
//
//   picture.GetOutgoingView().SetImageById(old_image);
//   picture.SetImage(new_image);
//   picture.StartTransition();
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

enum class Transition : uint8_t {
  kSlide,  // In from the right, while the old picture fades.
  kWipe,   // It grows from the left.
};

class CTransitionImage final : public CResponsiveControl, private AnimationClient {
 public:
  explicit CTransitionImage(CViewNode& parent);

  CViewNode& GetPictureView() const { return picture_; }
  CViewNode& GetOutgoingView() const { return outgoing_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  void SetImage(Image id);
  // One that is still running starts over.
  void StartTransition();

  void ApplyProperties(PropertyList list) override;
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

 private:
  static constexpr int kMilliseconds = 400;

  void OnAnimationProgress(CAnimation& animation, double eased) override;
  void Arrange();

  CViewNode& picture_;
  CViewNode& outgoing_;
  CAnimation animation_{*this, kMilliseconds};
  Transition transition_ = Transition::kSlide;
  double progress_ = 1;
};

}  // namespace orvo
