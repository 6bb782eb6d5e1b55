#include "setup_app/tree/event_hub.h"

#include "setup_app/hotkey_table.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

// A switch and a combo box show a new value only when they are given it.
void KeepReportedValue(PageNode& node, const DisplayValue& value) {
  if (!value || node.item.get_value) return;
  node.item.value = value;
  if (node.layout == LayoutType::kToggleSwitch || node.layout == LayoutType::kComboBox) {
    ApplyNodeText(node);
  }
}

void OnActivated(PageNode& node, ControlReport& report) {
  if (node.item.state != ControlState::kNormal) return;
  KeepReportedValue(node, report.value);
  node.item.on_activate(node, report.value);
}

void OnEscKey(PageNode& node, ControlReport& report) {
  report.handled = true;
  for (Ref<PageNode> asked = &node; asked; asked = asked->parent) {
    if (asked->item.on_escape) return asked->item.on_escape(*asked);
  }
  CGuiApplication& application = CGuiApplication::Instance();
  if (application.IsNested()) return application.QuitNested();
  DispatchHotkey({.scan_code = SCAN_ESC});
}

void OnKey(PageNode& node, ControlReport& report) {
  for (Ref<PageNode> asked = &node; asked && !report.handled; asked = asked->parent) {
    report.handled = asked->item.on_key(*asked, report);
  }
  // Any other widget only tells of a key that it is taking itself.
  if (report.handled || !IsPageLayout(node.layout)) return;
  report.handled = true;
  const KeyData key = CControl::GetKeyData();
  // The screenshot key alone works in a modal dialog.
  if (!CGuiApplication::Instance().IsNested() || key.scan_code == SCAN_F12) DispatchHotkey(key);
}

void OnTimer(PageNode& node, ControlReport& report) {
  // The editor that opens a pop-up pauses the refreshes itself, so that they go on after it.
  const uint64_t notice = report.value.number().value_or(0);
  if (notice == kPopupOpened || notice == kPopupClosed) return;
  if (IsPageShown(&RootOf(node))) node.item.on_tick(node);
}

void RememberFocusedItem(PageNode& node, ControlReport& report) {
  if (report.item == nullptr || Session().current_page != &RootOf(node)) return;
  Session().current_item = static_cast<PageNode*>(report.item);
}

// A click on a row's text is meant for the row.
void OnTextClicked(PageNode& node, ControlReport& /*report*/) {
  if (node.item.on_activate) return node.item.on_activate(node, {});
  if (node.parent != nullptr && node.parent->layout == LayoutType::kItemRow)
    FocusNode(*node.parent);
}

void OnRowFocus(PageNode& node, ControlReport& report) {
  node.item.on_focus(node, report.value.number() != kRowLeft);
}

template <auto kHandler, auto... kArguments>
void Tell(PageNode& node, ControlReport& /*report*/) {
  (node.item.*kHandler)(node, kArguments...);
}

struct Route {
  CallbackCode code;
  void (*handle)(PageNode& node, ControlReport& report);
  bool from_pages = false;  // A page reports keys under most of these numbers.
};

constexpr Route kRoutes[] = {
    {CallbackCode::kActivated, OnActivated},
    {CallbackCode::kDismissed, OnEscKey, true},
    {CallbackCode::kTimer, OnTimer, true},
    {CallbackCode::kItemFocused, RememberFocusedItem, true},
    {CallbackCode::kTextClicked, OnTextClicked},
    {CallbackCode::kRowFocus, OnRowFocus},
    {CallbackCode::kFocusGained, Tell<&ItemDescriptor::on_focus, true>},
    {CallbackCode::kFocusLost, Tell<&ItemDescriptor::on_focus, false>},
    {CallbackCode::kPointerEntered, Tell<&ItemDescriptor::on_hover, true>},
    {CallbackCode::kPointerLeft, Tell<&ItemDescriptor::on_hover, false>},
    {CallbackCode::kEditing, Tell<&ItemDescriptor::on_editing>},
};

}  // namespace

void OnWidgetEvent(BoundRecord* record, ControlReport& report) {
  const Ref<PageNode> node = static_cast<PageNode*>(record);
  if (!node) return;
  for (const Route& route : kRoutes) {
    if (route.code == report.code && (route.from_pages || !IsPageLayout(node->layout))) {
      return route.handle(*node, report);
    }
  }
  OnKey(*node, report);
}

bool DispatchHotkey(const KeyData& key) {
  for (const HotkeyEntry& entry : HotkeyTable()) {
    if (entry.scan_code == key.scan_code && key.character == 0 &&
        MatchShiftState(key.shift_state, kNoModifiers)) {
      entry.handler();
      return true;
    }
  }
  return false;
}

}  // namespace orvo
