#include "toolkit/input/focus_manager.h"

#include <algorithm>

#include "toolkit/application/application.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {
namespace {

template <typename Iterator>
CViewNode* FirstView(Iterator first, Iterator last, bool enabled_only) {
  for (; first != last; ++first) {
    CViewNode* view = first->view.get();
    if (view == nullptr) continue;
    if (!enabled_only || (first->enabled && view->IsVisibleWithin())) return view;
  }
  return nullptr;
}

}  // namespace

WeakRef<CViewNode>& FocusedView() { return CFocusManager::Instance().path_head_; }

CFocusManager::CFocusManager(CGuiApplication& application) : application_(application) {
  application.AddKeyListener(*this);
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
  if (view == nullptr || !view->ever_focusable_) return nodes_.end();
  return std::find_if(nodes_.begin(), nodes_.end(),
                      [view](const FocusNode& node) { return node.view == view; });
}

bool CFocusManager::CanFocus(const CViewNode* view) const {
  const auto node = Find(view);
  return node != nodes_.end() && node->enabled;
}

void CFocusManager::AddFocusable(CViewNode& view, bool enabled) {
  if (const auto node = Find(&view); node != nodes_.end()) {
    nodes_[node - nodes_.begin()].enabled = enabled;
    return;
  }
  if (nodes_.size() == nodes_.capacity()) Erase({});
  view.ever_focusable_ = true;
  nodes_.push_back({&view, enabled});
}

// The nodes of views that have been destroyed go too.
void CFocusManager::Erase(std::span<CViewNode* const> views) {
  std::erase_if(nodes_, [views](const FocusNode& node) {
    return !node.view || std::find(views.begin(), views.end(), node.view.get()) != views.end();
  });
}

void CFocusManager::InsertAfter(const CViewNode& view, std::span<CViewNode* const> views) {
  if (Find(&view) == nodes_.end()) return;
  Erase(views);
  auto place = Find(&view);
  if (place != nodes_.end()) ++place;
  for (CViewNode* inserted : views) {
    inserted->ever_focusable_ = true;
    place = nodes_.insert(place, {inserted, true}) + 1;
  }
}

void CFocusManager::RemoveRange(std::span<CViewNode* const> views) {
  Erase(views);
  if (Find(focused_.get()) == nodes_.end()) Blur();
}

void CFocusManager::ReorderRange(std::span<CViewNode* const> views) {
  Erase({});
  Nodes run;
  auto first = nodes_.cend();
  for (const CViewNode* view : views) {
    const auto node = Find(view);
    if (node == nodes_.end()) continue;
    run.push_back(*node);
    first = std::min(first, node);
  }
  const ptrdiff_t place = first - nodes_.cbegin();
  Erase(views);
  nodes_.insert(nodes_.begin() + place, run.begin(), run.end());
}

void CFocusManager::Clear() {
  if (!application_.IsQuitting()) Blur();
  focused_ = nullptr;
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
