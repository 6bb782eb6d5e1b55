/*
 * Searches the view tree for the next place of the focus. FindNeighbour starts from the
 * container's current item and scans its siblings, climbing a level whenever one is exhausted,
 * while FindFocusableIn descends into a candidate and prefers the path remembered there. Both
 * directions share this code and differ only in which sibling or end child comes next. The
 * searches change nothing; the focus itself moves in MoveFocusTo.
 */
#include "toolkit/containers/focus_search.h"

#include "toolkit/application/application.h"

namespace orvo {
namespace {

CViewNode* SiblingOf(const CViewNode& view, Direction direction) {
  return direction == Direction::kForward ? view.GetNextSibling() : view.GetPrevSibling();
}

bool IsWithin(const CViewNode* view, const CViewNode& scope) {
  return view != nullptr && (view == &scope || view->IsDescendantOf(scope));
}

// Tries the start itself first, so a caller that wants to leave an item must pass its sibling.
CViewNode* FindFrom(CViewNode* start, Direction direction) {
  for (CViewNode* item = start; item != nullptr; item = SiblingOf(*item, direction)) {
    if (CViewNode* found = FindFocusableIn(*item, direction)) return found;
  }
  return nullptr;
}

// The path that a container remembers is out of date when a view was only shown as focused.
CViewNode* CurrentItem(CControl& container) {
  CViewNode* remembered = container.GetView().GetUserData();
  CViewNode* focus = CControl::FindFocusable(FocusQuery::kFocused);
  if (remembered != nullptr && IsWithin(focus, *remembered)) return remembered;
  CViewNode* holder = ChildHolding(container.GetContentView(), focus);
  // With the focus outside the content there is no holder, and the search goes on from the
  // remembered item.
  return holder != nullptr ? holder : remembered;
}

}  // namespace

std::optional<Direction> DirectionOf(KeyAction action) {
  if (action == KeyAction::kLeft || action == KeyAction::kUp) return Direction::kBackward;
  if (action == KeyAction::kRight || action == KeyAction::kDown) return Direction::kForward;
  return std::nullopt;
}

CViewNode* ChildHolding(const CViewNode& content, CViewNode* view) {
  while (view != nullptr && view->GetParent() != &content) view = view->GetParent();
  return view;
}

CViewNode* FindFocusableIn(CViewNode& item, Direction direction) {
  if (!item.GetVisible()) return nullptr;
  if (item.GetSelectable() && item.GetEnabled() && CFocusManager::Instance().CanFocus(&item)) {
    return &item;
  }
  CViewNode* remembered = item.GetUserData();
  if (remembered != nullptr && remembered->IsVisibleWithin(&item)) {
    // This starts at the remembered child and runs on to its siblings; only if that fails does the
    // search start over from the edge.
    if (CViewNode* found = FindFrom(remembered, direction)) return found;
  }
  return FindFirstFocusable(item, direction);
}

CViewNode* FindFirstFocusable(const CViewNode& content, Direction direction) {
  const bool forward = direction == Direction::kForward;
  return FindFrom(forward ? content.GetFirstChild() : content.GetLastChild(), direction);
}

CViewNode* FindNeighbour(CControl& container, Direction direction) {
  const CViewNode& content = container.GetContentView();
  // The item may lie inside others that keep no path of their own.
  for (const CViewNode* item = CurrentItem(container);
       item != nullptr && item->IsDescendantOf(content); item = item->GetParent()) {
    // In a hidden branch no sibling can be reached, so the search first climbs to a level that is
    // in sight.
    if (!item->GetParent()->IsVisibleWithin(&content)) continue;
    if (CViewNode* found = FindFrom(SiblingOf(*item, direction), direction)) return found;
  }
  return nullptr;
}

// With items A, B and C and the focus on C, forward finds no neighbour and then A. A sole item
// finds itself.
CViewNode* FindNeighbourAround(CControl& container, Direction direction) {
  CViewNode* neighbour = FindNeighbour(container, direction);
  return neighbour != nullptr ? neighbour
                              : FindFirstFocusable(container.GetContentView(), direction);
}

bool MoveFocusTo(CViewNode* view) {
  if (view == nullptr) return false;
  // A view that already has the focus still counts as moved to, so the key is taken.
  if (view != CControl::FindFocusable(FocusQuery::kFocused)) {
    CGuiApplication::Instance().SetFocus(*view);
  }
  return true;
}

}  // namespace orvo
