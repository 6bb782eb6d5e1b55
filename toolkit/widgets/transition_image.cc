/*
 * Moves a new picture in over an outgoing one, driven by a single progress value from 0 to 1.
 * StartTransition resets it, the animation's callbacks advance it, and Arrange derives the whole
 * layout from it, so a change of size in the middle of a transition keeps its place.
 */
#include "toolkit/widgets/transition_image.h"

namespace orvo {

CTransitionImage::CTransitionImage(CViewNode& parent)
    : CResponsiveControl(parent),
      picture_(CViewNode::Create(GetLabelView())),
      outgoing_(CViewNode::Create(GetLabelView())) {}

void CTransitionImage::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  const std::optional<ImageReference> image = style().image[Look::kNormal].Get();
  // At rest the outgoing view takes the current picture too, ready to be the old one in the next
  // transition. While one runs it must keep the picture that is leaving.
  if (image && progress_ >= 1) outgoing_.SetImageById(*image);
  UpdateStateColours();
}

void CTransitionImage::SetImage(Image id) {
  SetNormalImage(style().image[Look::kNormal].WithId(id));
  UpdateStateColours();
}

void CTransitionImage::UpdateStateColours() {
  if (const auto image = style().image[Look::kNormal].Get()) picture_.ShowImage(*image);
}

void CTransitionImage::StartTransition() {
  progress_ = 0;
  // Lays out the starting position at once, without waiting for the animation's first callback.
  Arrange();
  animation_.Start();
}

void CTransitionImage::OnAnimationProgress(CAnimation& /*animation*/, double eased) {
  progress_ = eased;
  Arrange();
}

void CTransitionImage::Arrange() {
  FitLabelWidth();
  FitLabelHeight();
  const Size size = GetLabelView().GetSize();
  const bool wipe = transition_ == Transition::kWipe;
  // A quarter of the way through a width of 400, a slide has the full-width picture at x 300, and
  // a wipe has it at 0 and 100 wide.
  picture_.SetX(wipe ? 0 : Interpolate(size.width, 0, progress_));
  picture_.SetSize({wipe ? Interpolate(0, size.width, progress_) : size.width, size.height});

  const int fade = wipe ? kOpaqueAlpha : Interpolate(0, kOpaqueAlpha, progress_);
  outgoing_.SetSize(size);
  outgoing_.SetAlpha(static_cast<uint8_t>(kOpaqueAlpha - fade));
  outgoing_.SetShowImage(progress_ < 1);
}

void CTransitionImage::OnClick(const PointerEvent& /*event*/) {
  // Without a record there is no report.
  if (IsEnabled() && GetRecord() != nullptr) Report({CallbackCode::kActivated});
}

}  // namespace orvo
