#include "toolkit/widgets/selectable_item.h"

#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/screen.h"

namespace orvo {

CSelectableItem::CSelectableItem(CViewNode& parent, int width) : CListItem(parent, width) {
  const auto report = [this](uint32_t /*index*/) { RaiseActivateCallback(); };
  SetActionProxy(CActionProxy(report), 0);
}

void CSelectableItem::UpdateStateColours() {
  CListItem::UpdateStateColours();
  const bool edge = IsFocused() && IsEnabled();
  if (std::exchange(shows_focus_edge_, edge) != edge) GetView().MarkDirty();
}

void CSelectableItem::Draw(CBitmapSurface& surface) {
  DrawFrame(surface);
  if (!shows_focus_edge_) return;
  const Rect edge = Rect::Of({}, {ScaleX(theme::kFocusEdgeWidth), GetView().GetHeight()});
  FillRect(surface.canvas(edge), edge, theme::kFocusEdge);
}

bool CSelectableItem::OnKeyAction(KeyAction action) {
  if (action == KeyAction::kTab) return false;
  return ActivateOnEnter(action);
}

void CSelectableItem::OnFocus() {
  CControl::OnFocus();  // NOLINT(bugprone-parent-virtual-call): unlike a list's row, it announces
                        // it.
  UpdateStateColours();
}

}  // namespace orvo
