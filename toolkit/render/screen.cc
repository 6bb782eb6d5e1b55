#include "toolkit/render/screen.h"

#include "toolkit/application/application.h"
#include "toolkit/input/pointer_dispatcher.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/render/screen_buffer.h"
#include "toolkit/text/tooltip_panel.h"
#include "toolkit/theme.h"

namespace orvo {
namespace {

float GuiScale(Axis axis) {
  const Size screen = CScreenBuffer::Instance().size();
  if (screen.empty()) return 1;
  return static_cast<float>(screen.along(axis)) /
         static_cast<float>(theme::kDesignSize.along(axis));
}

}  // namespace

CScreen::CScreen(CViewNode& screen_view) : CViewObject(screen_view), screen_view_(screen_view) {
  SetClassId(kClassId);
}

EFI_STATUS CScreen::Open(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  if (cursor_ != nullptr) return EFI_ALREADY_STARTED;
  CScreenBuffer::Instance().Attach(graphics);
  const Size size = CScreenBuffer::Instance().size();
  screen_view_.SetSize(size);
  GetView().SetSize(size);
  CRedrawManager& redraw = CRedrawManager::Instance();
  if (!redraw.SetScreenView(screen_view_)) return EFI_OUT_OF_RESOURCES;

  tooltip_ = &MakeViewObject<CTooltipPanel>(screen_view_);
  cursor_ = &CreateCursorLayer(screen_view_);
  cursor_->GetView().SetPosition({size.width / 2, size.height / 2});
  cursor_->GetView().SetVisible(CGuiApplication::Instance().GetPointerSource() != nullptr);
  redraw.SetTooltipView(&tooltip_->GetView());
  redraw.SetCursorView(&cursor_->GetView());
  CPointerDispatcher::Instance().SetHitTestRoot(&GetView());
  return EFI_SUCCESS;
}

CViewObject& CreateCursorLayer(CViewNode& parent) {
  auto& cursor = MakeViewObject<CViewObject>(parent);
  cursor.GetView().SetSize(theme::kCursorSize);
  cursor.GetView().ShowImage(Image::kCursor);
  return cursor;
}

float GuiScaleX() { return GuiScale(Axis::kX); }

float GuiScaleY() { return GuiScale(Axis::kY); }

int ScaleX(int units) { return static_cast<int>(static_cast<float>(units) * GuiScaleX()); }

int ScaleY(int units) { return static_cast<int>(static_cast<float>(units) * GuiScaleY()); }

}  // namespace orvo
