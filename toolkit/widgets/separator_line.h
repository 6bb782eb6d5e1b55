// A horizontal rule that fills its view with the foreground colour.
#pragma once

#include "toolkit/render/bitmap_surface.h"
#include "toolkit/view/view_object.h"

namespace orvo {

class CSeparatorLine final : public CViewObject {
 public:
  using CViewObject::CViewObject;

  void Draw(CBitmapSurface& surface) override {
    FillRect(surface.canvas(), Rect::Of({}, surface.size()), GetView().GetForegroundColor());
  }
};

}  // namespace orvo
