#include "toolkit/widgets/image_button.h"

namespace orvo {

CImageButton::CImageButton(CViewNode& parent) : CImagePanel(parent) {
  GetView().SetSelectable(true);
}

void CImageButton::SetTwoLayers(bool on) {
  two_layers_ = on;
  UpdateStateColours();
}

void CImageButton::Activate() { RaiseActivateCallback(); }

void CImageButton::Show(CViewNode& view, Look look) const {
  const Image id = style().image[look].id();
  if (id != Image::kNone) view.ShowImage(style().image[Look::kNormal].WithId(id));
}

void CImageButton::UpdateStateColours() {
  const bool live = IsEnabled() && !IsDimmed();
  const bool has_hover_look = static_cast<bool>(style().image[Look::kHover]);
  const bool hovered = live && IsHovered() && has_hover_look;
  const bool focused = live && IsFocused() && !hovered;

  if (two_layers_) {
    Show(GetPictureView(), hovered ? Look::kHoverFocused : Look::kHover);
  } else {
    Show(GetPictureView(), hovered || focused ? Look::kFocused : Look::kNormal);
  }
  if (two_layers_ && focused && has_hover_look) {
    Show(GetOverlayView(), Look::kFocused);
  } else {
    GetOverlayView().SetShowImage(false);
  }
}

}  // namespace orvo
