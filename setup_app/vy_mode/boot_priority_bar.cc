#include "setup_app/vy_mode/boot_priority_bar.h"

#include "core/boot/cached_orders.h"
#include "core/boot/device_names.h"
#include "core/engine/engine_state.h"
#include "core/variables/variable_cache.h"
#include "setup_app/start/boot_pages.h"
#include "setup_app/tree/binding.h"
#include "setup_app/vy_mode/cards.h"
#include "setup_app/vy_mode/performance_selector.h"
#include "toolkit/containers/reorder_list_container.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kCard, kList };

struct BootPriorityBar {
  RowIds dragged_order;  // Of option numbers.
  size_t order_length = 0;
  bool expanded = false;
};

SessionState<BootPriorityBar> g_bar;

constexpr Box kCollapsedCard = right_column::kBootCard;
constexpr Box kExpandedCard = right_column::kExpandedBootCard;
constexpr int kRowWidth = 265;
constexpr int kListTop = 62;

// It reaches to the edge of the card, which leaves the scroll bar beside the rows.
constexpr Box ListIn(Box card) {
  return {theme::kCardPadding, kListTop, card.width - theme::kCardPadding,
          card.height - kListTop - theme::kCardPadding};
}

void ToggleBootPriorityPanel() {
  const bool expanded = g_bar->expanded = !g_bar->expanded;
  const Box card = expanded ? kExpandedCard : kCollapsedCard;
  PageNode& list = NodeOfVyMode(Node::kList);
  HidePerformanceSelector(expanded);
  ApplyPropertyTable(NodeOfVyMode(Node::kCard), Properties{card});
  ApplyPropertyTable(list, Properties{ListIn(card)});
  if (auto* shown = WidgetOf<CReorderListContainer>(list)) shown->ResetLayout();
}

void OnOrderDragged(PageNode& /*list*/, const DisplayValue& order) {
  g_bar->dragged_order.assign(order.ids().begin(), order.ids().end());
}

// clang-format off
constexpr PageDescriptor kCard[] = {
    {Node::kCard, {}, kPage, {kCollapsedCard, look::kCard}},
    {{}, Node::kCard, kStaticText, {look::CardTitle{160}}, {.text = Text::kVyBootPriority}},
    {{}, Node::kCard, kStaticText, {Box{12, 35, kRowWidth, 20}, look::kCaption},
     {.text = Text::kVyBootPriorityHint}},
    {{}, Node::kCard, kButton,
     {Box{177, 8, 100, 24}, property::kTextSize(theme::kCaptionSize),
      property::kTextInset(theme::kTightGap)},
     {.text = Text::kVySwitchAll, .on_activate = ToggleBootPriorityPanel}},
    {Node::kList, Node::kCard, kReorderList, {ListIn(kCollapsedCard), VerticalList{.gap = 6}},
     {.on_activate = OnOrderDragged}},
};
// clang-format on

constexpr PageDescriptor kRow{
    {},
    {},
    kButton,
    {look::kPushButton, Sized{kRowWidth, 44}, property::kTextSize(theme::kSmallSize),
     property::kTextHAlign(Alignment::kStart), property::kWrapTitle(true),
     property::kMarkedTextColor(theme::kText)}};

std::vector<uint16_t> CachedBootOrder() {
  return ArrayFrom<uint16_t>(CachedBytes(var::kBootOrder));
}

void AddRow(PageNode& list, const BootOptionRecord& option) {
  PageNode& row = AppendNodes(list, kRow);
  row.item.argument = option.number;
  row.item.value = GetOptionDisplayName(option);
  ApplyPropertyTable(row, Properties{look::Icon{IconOf(BootOptionIconKind(option.number)), 24},
                                     property::kTextX(theme::kGap)});
}

void FreeBootOrderNodes(PageNode& list) { RemoveChildNodes(list); }

}  // namespace

void BuildBootPriorityCard(PageNode& page) {
  *g_bar = {};
  AppendNodes(page, kCard);
}

void BuildBootPriorityBar() {
  PageNode& list = NodeOfVyMode(Node::kList);
  FreeBootOrderNodes(list);
  const std::vector<uint16_t> order = CachedBootOrder();
  g_bar->dragged_order.clear();
  g_bar->order_length = order.size();
  for (size_t i = 0; i < order.size(); ++i) {
    const BootOptionRecord* option = FindBootOption(order[i]);
    const bool repeated = Holds(std::span(order).first(i), order[i]);
    if (option != nullptr && !option->IsHidden() && !repeated) AddRow(list, *option);
  }
  RaiseUpdateLevel(list, UpdateLevel::kRebuild);
}

void CommitVyBootOrder() {
  const RowIds dragged = std::exchange(g_bar->dragged_order, {});
  std::vector<uint16_t> order = CachedBootOrder();
  if (dragged.empty() || order.size() != g_bar->order_length) return;
  const std::vector<uint16_t> before = order;
  ReorderShownOptions(order, dragged);
  if (order == before) return;
  ReplaceCachedVariable(var::kBootOrder, ElementBytes(order));
  Engine().ValuesChanged = true;
}

}  // namespace orvo
