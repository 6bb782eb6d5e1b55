// A picture, with another over it while the pointer is there if it has a hover look.
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

class CImagePanel : public CResponsiveControl {
 public:
  explicit CImagePanel(CViewNode& parent);

  void ApplyProperties(PropertyList list) override;
  CViewNode& GetContentView() override { return picture_; }
  void UpdateStateColours() override;
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

  CViewNode& GetPictureView() const { return picture_; }
  CViewNode& GetOverlayView() const { return overlay_; }

 protected:
  virtual void Arrange();

 private:
  CViewNode& picture_;
  CViewNode& overlay_;
};

}  // namespace orvo
