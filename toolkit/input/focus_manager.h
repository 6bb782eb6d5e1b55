// The list of views that can take the focus, the focus itself, and the way of a key to it.
#pragma once

#include <span>
#include <vector>

#include "toolkit/input/listeners.h"
#include "toolkit/view/view_node.h"

namespace orvo {

class CGuiApplication;

// The list runs from the oldest registration to the newest.
enum class FocusQuery : uint8_t {
  kPrevious = 1,  // The nearest enabled view before the focused one: for Left and Up.
  kNext,          // The nearest after it: for Right, Down and Tab.
  kFirst,         // Enabled or not: where kNext wraps around to.
  kLast,          // Enabled or not: where kPrevious wraps around to.
  kLastEnabled,   // For End.
  kFirstEnabled,  // For Home.
  kFocused,
};

// A view that is destroyed leaves the list, and takes the focus with it.
class CFocusManager final : public KeyListener {
 public:
  explicit CFocusManager(CGuiApplication& application);
  ~CFocusManager();
  CFocusManager(const CFocusManager&) = delete;
  CFocusManager& operator=(const CFocusManager&) = delete;

  static CFocusManager& Instance();

  // To the focused view and then its ancestors, until one takes it.
  void OnKey(KeyAction action) override;

  // For a view that is in the list already, only `enabled` changes.
  void AddFocusable(CViewNode& view, bool enabled);
  // Enabled, and in this order. Nothing happens unless `view` is in the list.
  void InsertAfter(const CViewNode& view, std::span<CViewNode* const> views);
  void RemoveRange(std::span<CViewNode* const> views);
  // Those of the views that are in the list become one run in this order, where the first was.
  void ReorderRange(std::span<CViewNode* const> views);
  void Clear();

  // Nothing happens unless the view is in the list and enabled. The view that has the focus loses
  // it first, even when it is the same.
  void SetFocus(CViewNode& view);
  void FocusFirst();
  // Keeps the focus if it is on an enabled view that is not hidden, and else gives it to the first.
  void EnsureFocus();
  void DropFocusIf(const CViewNode& view);

  // Whether the view is in the list and enabled.
  bool CanFocus(const CViewNode* view) const;
  // A query for an enabled view passes over those on hidden pages and in closed branches.
  CViewNode* FindFocusable(FocusQuery query) const;

 private:
  friend WeakRef<CViewNode>& FocusedView();

  // Whether it is enabled is the view's own flag.
  struct FocusNode {
    WeakRef<CViewNode> view;
  };
  using Nodes = std::vector<FocusNode>;

  static bool IsListed(const CViewNode* view) { return view != nullptr && view->focus_listed_; }
  template <typename Iterator>
  static CViewNode* FirstView(Iterator first, Iterator last, bool enabled_only);
  Nodes::const_iterator Find(const CViewNode* view) const;
  Nodes::const_iterator Insert(Nodes::const_iterator place, CViewNode& view, bool enabled);
  // The nodes of views that have been destroyed go too.
  void Erase(std::span<CViewNode* const> views);
  void EraseUnlisted();
  void Blur();

  CGuiApplication& application_;
  Nodes nodes_;
  WeakRef<CViewNode> focused_;
  WeakRef<CViewNode> path_head_;
};

// While kFocusGained climbs the tree, the view that it last came from: first the control's, then
// that of each container that has put itself on the path to the focus.
WeakRef<CViewNode>& FocusedView();

}  // namespace orvo
