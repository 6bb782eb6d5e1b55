// The top of the view tree: the screen view, and in it the content root that holds the pages, the
// tooltip and the cursor.
#pragma once

#include "platform/uefi/graphics_output.h"
#include "toolkit/view/view_object.h"

namespace orvo {

class CTooltipPanel;

// Its own view is the content root.
class CScreen final : public CViewObject {
 public:
  static constexpr ClassId kClassId{"CScreen"};

  explicit CScreen(CViewNode& screen_view);

  static CScreen& Instance();

  // Sizes the tree to the device's present mode and starts drawing on it. The image package must
  // be open by now, for the cursor.
  EFI_STATUS Open(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);

  CViewNode& GetScreenView() const { return screen_view_; }
  // Both are null until the screen is open.
  CTooltipPanel* GetTooltipPanel() const { return tooltip_; }
  CViewObject* GetCursorLayer() const { return cursor_; }

 private:
  CViewNode& screen_view_;
  CTooltipPanel* tooltip_ = nullptr;
  CViewObject* cursor_ = nullptr;
};

CViewObject& CreateCursorLayer(CViewNode& parent);

// The size of the screen over that of the design, 1024 x 768.
float GuiScaleX();
float GuiScaleY();

// Design units as pixels, truncated.
int ScaleX(int units);
int ScaleY(int units);
inline int Scale(Axis axis, int units) { return axis == Axis::kX ? ScaleX(units) : ScaleY(units); }

}  // namespace orvo
