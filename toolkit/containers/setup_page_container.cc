/*
 * Routes the events of a tabbed page: Left and Right go to the first child that is a horizontal
 * list, Down moves the focus on, and a gained focus is joined to the focus path before the focused
 * item is reported.
 */
#include "toolkit/containers/setup_page_container.h"

#include "toolkit/containers/horizontal_list_container.h"

namespace orvo {

COrvoSetupPageContainer::COrvoSetupPageContainer(CViewNode& parent) : CPageContainer(parent) {
  SetClassId(kClassId);
}

void COrvoSetupPageContainer::OnEvent(WidgetEvent event) {
  switch (event) {
    case WidgetEvent::kLeft:
    case WidgetEvent::kRight:
      return PassToStrip(KeyOf(event));
    case WidgetEvent::kDown:
      // From the strip into the page below it.
      MoveFocusTo(FindNeighbour(*this, Direction::kForward));
      return;
    case WidgetEvent::kTab:
      return GetView().PostEvent(event);
    case WidgetEvent::kFocusGained:
      JoinAndMarkFocusPath();
      return ReportFocusedItem();
    default:
      return;
  }
}

void COrvoSetupPageContainer::PassToStrip(KeyAction action) {
  // A strip that does not wrap sends the key back here from its first tab.
  if (std::exchange(passing_to_strip_, true)) return;
  CViewNode* strip = GetView().GetFirstChild();
  while (strip != nullptr && OwnerAs<CHorizontalListContainer>(strip) == nullptr) {
    strip = strip->GetNextSibling();
  }
  if (strip != nullptr) strip->ForwardKeyAction(action);
  passing_to_strip_ = false;
}

void COrvoSetupPageContainer::ReportFocusedItem() {
  const CViewNode* view = GetView().GetUserData();
  if (OwnerAs<CPageContainer>(view) == nullptr) return;
  while (view->GetUserData() != nullptr) view = view->GetUserData();
  if (const CControl* control = ControlOf(view)) {
    Report({.code = CallbackCode::kItemFocused, .item = control->GetRecord()});
  }
}

}  // namespace orvo
