#include "toolkit/widgets/image_panel.h"

namespace orvo {

CImagePanel::CImagePanel(CViewNode& parent)
    : CResponsiveControl(parent),
      picture_(CViewNode::Create(GetLabelView())),
      overlay_(CViewNode::Create(GetLabelView())) {}

void CImagePanel::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  // An opaque colour is on the control's own view already, where a second coat would not show.
  const Color background = style().background.normal;
  picture_.SetBackgroundColor(AlphaOf(background) == kOpaqueAlpha ? kNoColor : background);
  Arrange();
  UpdateStateColours();
}

void CImagePanel::Arrange() {
  FitLabelWidth();
  FitLabelHeight();
  picture_.SetSize(GetLabelView().GetSize());
  overlay_.SetSize(GetLabelView().GetSize());
}

void CImagePanel::UpdateStateColours() {
  const LookImages& images = style().image;
  const LookImage& disabled = images[Look::kDisabled];
  const LookImage& base = !IsEnabled() && disabled ? disabled : images[Look::kNormal];
  if (const std::optional<ImageReference> image = base.Get()) picture_.ShowImage(*image);

  const std::optional<ImageReference> hover =
      IsHovered() ? images[Look::kHover].Get() : std::nullopt;
  if (hover) overlay_.SetImageById(*hover);
  overlay_.SetShowImage(hover.has_value());
}

}  // namespace orvo
