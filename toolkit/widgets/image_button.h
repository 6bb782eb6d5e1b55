// A button that is only a picture. A click or Enter reports kActivated.
//
// Its four pictures are named as looks, but mean this:
//   normal, focused        the button at rest, and with the focus or the pointer on it;
//   hover, hover_focused   the same two while it is set to two layers, as a ticked box is.
#pragma once

#include "toolkit/widgets/image_panel.h"

namespace orvo {

class CImageButton final : public CImagePanel {
 public:
  explicit CImageButton(CViewNode& parent);

  bool HasTwoLayers() const { return two_layers_; }
  // The focus is then shown by the focused picture over the hover picture.
  void SetTwoLayers(bool on);

  void Activate() override;
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& /*event*/) override { Activate(); }
  bool OnKeyAction(KeyAction action) override { return ActivateOnEnter(action); }

 private:
  void Show(CViewNode& view, Look look) const;

  bool two_layers_ = false;
};

}  // namespace orvo
