#include "setup_app/rows/row_refresh.h"

#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/conditions/condition_tests.h"
#include "forms/questions/values.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/rows/question_values.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/item_values.h"
#include "setup_app/tree/session_state.h"
#include "toolkit/application/application.h"
#include "toolkit/application/refresh_hold.h"

namespace orvo {
namespace {

// For the readouts, and for the readings of the monitor tab, whose driver renews them when called.
constexpr uint8_t kReadingTicks = 3;

// An action under a SUPPRESS_IF with this constant keeps the row above it up to date.
constexpr uint16_t kRefreshesRowAbove = 11;

// A control's refresh period is divided by these to give page ticks.
constexpr uint32_t kClockDivisor = 5;
constexpr uint32_t kValueDivisor = 10;

// Options come and go with their conditions.
void MarkOptionNodesDirty(PageNode& row, RowTexts texts) {
  for (const Ref<PageNode>& part : row.children) {
    if (part->layout != LayoutType::kComboBox) continue;
    if (BuildOneOfOptions(part->item) || texts == RowTexts::kMayHaveChanged) {
      RaiseUpdateLevel(*part, UpdateLevel::kDescription);
    }
  }
}

bool MayHaveChanged(const PageNode& part, RowTexts texts) {
  switch (texts) {
    case RowTexts::kUnchanged:
      return part.item.kind != ItemKind::kPrompt && part.layout != LayoutType::kStaticText;
    case RowTexts::kMayHaveChanged:
      return true;
  }
  return true;
}

void RefreshPart(PageNode& part, RowTexts texts) {
  if (part.update >= UpdateLevel::kText || !MayHaveChanged(part, texts)) return;
  if (GetItemText(part) != part.item.shown) RaiseUpdateLevel(part, UpdateLevel::kText);
}

void CollectRows(PageNode& tree, std::vector<Ref<PageNode>>& rows) {
  if (tree.item.kind == ItemKind::kRow) return rows.push_back(&tree);
  if (tree.item.state == ControlState::kHidden) return;
  for (const Ref<PageNode>& child : tree.children) CollectRows(*child, rows);
}

// They are held, as a driver that is called may bring up a dialog under which the page changes.
std::vector<Ref<PageNode>> RowsOf(PageNode& tree) {
  std::vector<Ref<PageNode>> rows;
  CollectRows(tree, rows);
  return rows;
}

uint8_t PeriodInTicks(const ControlRecord& control) {
  const uint32_t period = control.flags.refresh_period;
  if (period == 0 || control.type == ControlType::kAction) return period;
  const bool is_clock = control.type == ControlType::kDate || control.type == ControlType::kTime;
  return std::max(period / (is_clock ? kClockDivisor : kValueDivisor), 1U);
}

bool IsMonitorReading(const ControlRecord& control) {
  return control.type == ControlType::kOneOf && control.flags.interactive &&
         control.flags.refresh_period == 0 &&
         IsSetupForm(GetPageByIndex(control.page), main_form::kMonitor);
}

void RefreshRowAbove(PageNode& row) {
  const ControlRecord& control = *row.item.control;
  if (SuppressIfTestValue(control) != kRefreshesRowAbove) return;
  if (control.flags.interactive) RefControlCallback(control, EFI_BROWSER_ACTION_CHANGING);
  if (row.parent == nullptr) return;
  PageNode* above = nullptr;
  for (const Ref<PageNode>& sibling : row.parent->children) {
    if (sibling.get() == &row) break;
    above = sibling.get();
  }
  if (above != nullptr && above->item.kind == ItemKind::kRow) {
    RefreshRowNode(*above, RowTexts::kMayHaveChanged);
  }
}

void RenewRow(PageNode& row) {
  const ControlRecord& control = *row.item.control;
  if (IsMonitorReading(control)) {
    if (Host().IsEmbeddedWindowPressed()) return;
    SaveValueBeforeCallback(nullptr);
    ControlCallback(control, EFI_BROWSER_ACTION_CHANGING);
  } else if (control.type == ControlType::kAction) {
    RefreshRowAbove(row);
  } else {
    RefreshControlValue(control);
  }
  RefreshRowNode(row, control.flags.interactive ? RowTexts::kMayHaveChanged : RowTexts::kUnchanged);
}

bool IsDue(ItemRecord& item, uint32_t ticks) {
  if (item.refresh_countdown == 0) return false;
  if (ticks < item.refresh_countdown) {
    item.refresh_countdown -= ticks;
    return false;
  }
  item.refresh_countdown = item.refresh_reload;
  return true;
}

bool TickRow(PageNode& row, uint32_t ticks) {
  bool changed = false;
  for (const Ref<PageNode>& part : row.children) {
    if (!IsDue(part->item, ticks)) continue;
    RefreshPart(*part, RowTexts::kMayHaveChanged);
    changed = true;
  }
  if (!IsDue(row.item, ticks)) return changed;
  RenewRow(row);
  return true;
}

}  // namespace

void RefreshRowNode(PageNode& row, RowTexts texts) {
  const ControlState before = std::exchange(row.item.state, GetItemCondition(row));
  if (row.item.state != before) {
    ForEachNode(row, [](PageNode& node) { RaiseUpdateLevel(node, UpdateLevel::kState); });
  }
  if (row.item.state == ControlState::kHidden) return;
  if (before == ControlState::kHidden) texts = RowTexts::kMayHaveChanged;
  MarkOptionNodesDirty(row, texts);
  for (const Ref<PageNode>& part : row.children) RefreshPart(*part, texts);
}

void RefreshFormNodes(PageNode& tree, RowTexts texts) {
  for (const Ref<PageNode>& row : RowsOf(tree)) {
    if (row->widget) RefreshRowNode(*row, texts);
  }
}

void MarkEditNodesDirty(PageNode& tree) {
  ForEachNode(tree, [](PageNode& node) {
    if (node.layout != LayoutType::kEditField || node.item.kind != ItemKind::kValue) return;
    RaiseUpdateLevel(node, UpdateLevel::kDescription);
    if (node.parent != nullptr) RaiseUpdateLevel(*node.parent, UpdateLevel::kText);
  });
}

void RefreshAfterChange(RowTexts texts) {
  const Ref<PageNode> page = Session().current_page.get();
  if (!page) return;
  RefreshFormNodes(*page, texts);
  ApplyNodeUpdate(*page);
}

void StartRowRefresh(PageNode& row) {
  const auto start = [](ItemRecord& item, uint8_t ticks) {
    item.refresh_countdown = item.refresh_reload = ticks;
  };
  const ControlRecord& control = *row.item.control;
  start(row.item, IsMonitorReading(control) ? kReadingTicks : PeriodInTicks(control));
  for (const Ref<PageNode>& part : row.children) {
    if (part->item.kind == ItemKind::kReadout) start(part->item, kReadingTicks);
  }
}

bool TickItemRefresh(PageNode& tree, uint32_t ticks) {
  if (IsRefreshHeld()) return false;
  bool changed = false;
  for (const Ref<PageNode>& row : RowsOf(tree)) {
    // The board's refreshing actions are suppressed themselves.
    const bool runs =
        row->item.state != ControlState::kHidden || row->item.control->type == ControlType::kAction;
    if (runs) changed |= TickRow(*row, ticks);
  }
  return changed;
}

}  // namespace orvo
