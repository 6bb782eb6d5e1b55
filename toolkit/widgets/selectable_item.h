// A row of text that takes the focus itself, and reports kActivated on a click or Enter.
#pragma once

#include "toolkit/widgets/list_item.h"

namespace orvo {

class CSelectableItem final : public CListItem {
 public:
  explicit CSelectableItem(CViewNode& parent) : CSelectableItem(parent, parent.GetWidth()) {}
  CSelectableItem(CViewNode& parent, int width);

  void UpdateStateColours() override;
  void Draw(CBitmapSurface& surface) override;
  bool OnKeyAction(KeyAction action) override;
  void OnFocus() override;

 private:
  bool shows_focus_edge_ = false;
};

}  // namespace orvo
