#include "toolkit/input/focus_manager.h"

#include <algorithm>

#include "toolkit/application/application.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {

template <typename Iterator>
CViewNode* CFocusManager::FirstView(Iterator first, Iterator last, bool enabled_only) {
  for (; first != last; ++first) {
    CViewNode* view = first->view.get();
    if (view == nullptr) continue;
    if (!enabled_only || (view->focus_enabled_ && view->IsVisibleWithin())) return view;
  }
  return nullptr;
}

WeakRef<CViewNode>& FocusedView() { return CFocusManager::Instance().path_head_; }

CFocusManager::CFocusManager(CGuiApplication& application) : application_(application) {
  application.AddKeyListener(*this);
}

// A view may outlive the list, which must then no longer vouch for it.
CFocusManager::~CFocusManager() {
  for (const FocusNode& node : nodes_) {
    if (node.view) node.view->focus_listed_ = false;
  }
}

void CFocusManager::OnKey(KeyAction action) {
  Ref<CViewNode> view = focused_.get();
  if (!view) {
    CViewNode* fallback = CRedrawManager::Instance().GetFallbackKeyView();
    if (fallback != nullptr) fallback->ForwardKeyAction(action);
    return;
  }

  CViewNode* neighbour = nullptr;
  if (const auto node = Find(view.get()); view->GetKeyToNeighbour() && node != nodes_.end()) {
    neighbour = FirstView(node + 1, nodes_.cend(), /*enabled_only=*/false);
  }
  bool handled = (neighbour != nullptr ? *neighbour : *view).ForwardKeyAction(action);
  while (!handled && (view = view->GetParent())) handled = view->ForwardKeyAction(action);
}

CFocusManager::Nodes::const_iterator CFocusManager::Find(const CViewNode* view) const {
  if (!IsListed(view)) return nodes_.end();
  return std::find_if(nodes_.begin(), nodes_.end(),
                      [view](const FocusNode& node) { return node.view == view; });
}

bool CFocusManager::CanFocus(const CViewNode* view) const {
  return IsListed(view) && view->focus_enabled_;
}

CFocusManager::Nodes::const_iterator CFocusManager::Insert(Nodes::const_iterator place,
                                                           CViewNode& view, bool enabled) {
  view.focus_listed_ = true;
  view.focus_enabled_ = enabled;
  return nodes_.insert(place, {&view});
}

void CFocusManager::AddFocusable(CViewNode& view, bool enabled) {
  if (IsListed(&view)) {
    view.focus_enabled_ = enabled;
    return;
  }
  if (nodes_.size() == nodes_.capacity()) Erase({});
  Insert(nodes_.end(), view, enabled);
}

void CFocusManager::Erase(std::span<CViewNode* const> views) {
  for (CViewNode* view : views) {
    if (view != nullptr) view->focus_listed_ = false;
  }
  EraseUnlisted();
}

void CFocusManager::EraseUnlisted() {
  std::erase_if(nodes_, [](const FocusNode& node) { return !IsListed(node.view.get()); });
}

void CFocusManager::InsertAfter(const CViewNode& view, std::span<CViewNode* const> views) {
  if (!IsListed(&view)) return;
  Erase(views);
  auto place = Find(&view);
  if (place != nodes_.end()) ++place;
  for (CViewNode* inserted : views) {
    place = Insert(place, *inserted, /*enabled=*/true) + 1;
  }
}

void CFocusManager::RemoveRange(std::span<CViewNode* const> views) {
  Erase(views);
  if (!IsListed(focused_.get())) Blur();
}

void CFocusManager::ReorderRange(std::span<CViewNode* const> views) {
  Erase({});
  // The views of the run are taken out of the list for a moment; a view named twice counts once.
  Nodes run;
  for (CViewNode* view : views) {
    if (!IsListed(view)) continue;
    view->focus_listed_ = false;
    run.push_back({view});
  }
  const auto first = std::find_if(nodes_.cbegin(), nodes_.cend(),
                                  [](const FocusNode& node) { return !IsListed(node.view.get()); });
  const ptrdiff_t place = first - nodes_.cbegin();
  EraseUnlisted();
  for (const FocusNode& node : run) node.view->focus_listed_ = true;
  nodes_.insert(nodes_.begin() + place, run.begin(), run.end());
}

void CFocusManager::Clear() {
  if (!application_.IsQuitting()) Blur();
  focused_ = nullptr;
  for (const FocusNode& node : nodes_) {
    if (node.view) node.view->focus_listed_ = false;
  }
  nodes_.clear();
}

void CFocusManager::Blur() {
  if (CViewNode* view = std::exchange(focused_, nullptr).get()) view->ForwardBlur();
}

void CFocusManager::SetFocus(CViewNode& view) {
  // A view that loses the focus may commit its value, and the application may answer by giving it
  // the focus back, or by showing another page on which `view` has no place.
  constexpr int kMaxBlurs = 3;
  const WeakRef target(&view);
  for (int blurs = 0; focused_ && blurs < kMaxBlurs && CanFocus(target.get()); ++blurs) Blur();
  if (focused_ || !CanFocus(target.get())) return;
  focused_ = target;
  target->ForwardFocus();
}

void CFocusManager::FocusFirst() {
  if (CViewNode* first = FindFocusable(FocusQuery::kFirstEnabled)) SetFocus(*first);
}

void CFocusManager::EnsureFocus() {
  if (!CanFocus(focused_.get()) || !focused_->IsVisibleWithin()) FocusFirst();
}

void CFocusManager::DropFocusIf(const CViewNode& view) {
  if (focused_ == &view) Blur();
}

CViewNode* CFocusManager::FindFocusable(FocusQuery query) const {
  switch (query) {
    case FocusQuery::kPrevious:
    case FocusQuery::kNext: {
      const auto node = Find(focused_.get());
      if (node == nodes_.end()) return nullptr;
      if (query == FocusQuery::kNext) return FirstView(node + 1, nodes_.end(), true);
      return FirstView(std::make_reverse_iterator(node), nodes_.rend(), true);
    }
    case FocusQuery::kFirst:
    case FocusQuery::kFirstEnabled:
      return FirstView(nodes_.begin(), nodes_.end(), query == FocusQuery::kFirstEnabled);
    case FocusQuery::kLast:
    case FocusQuery::kLastEnabled:
      return FirstView(nodes_.rbegin(), nodes_.rend(), query == FocusQuery::kLastEnabled);
    case FocusQuery::kFocused:
      break;
  }
  return focused_.get();
}

}  // namespace orvo
