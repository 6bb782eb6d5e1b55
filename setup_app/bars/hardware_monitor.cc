/*
 * Lays out the groups of readings in the side panel and keeps them fresh in small steps. Building
 * adds a label and a value for each reading, fills the value's string once and notes its node in
 * g_monitor. The tick handler then walks those nodes, putting one new reading at a time into its
 * string, and applies all the strings to the panel after a full round. The session has one such
 * list, which each build starts anew, so it serves one panel at a time.
 */
#include "setup_app/bars/hardware_monitor.h"

#include "board/services/board_service.h"
#include "core/strings/hii_strings.h"
#include "setup_app/embedded/embedded_window.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

// The value string holds the last reading, and is what the panel shows.
struct Reading {
  Text label;
  Text value;
  BoardItemId item;
};

constexpr Reading kCpuReadings[] = {
    {Text::kMonitorCpuFrequency, Text::kMonitorCpuFrequencyValue, BoardItemId::kCpuClock},
    {Text::kMonitorCpuTemperature, Text::kMonitorCpuTemperatureValue, BoardItemId::kCpuTemperature},
    {Text::kMonitorBaseClock, Text::kMonitorBaseClockValue, BoardItemId::kBaseClock},
    {Text::kMonitorRatio, Text::kMonitorRatioValue, BoardItemId::kCpuRatio},
    {Text::kMonitorCoreVoltage, Text::kMonitorCoreVoltageValue, BoardItemId::kCoreVoltage},
};
constexpr Reading kMemoryReadings[] = {
    {Text::kMonitorMemoryFrequency, Text::kMonitorMemoryFrequencyValue, BoardItemId::kMemoryClock},
    {Text::kMonitorMemoryVoltage, Text::kMonitorMemoryVoltageValue, BoardItemId::kDramVoltage},
    {Text::kMonitorMemoryCapacity, Text::kMonitorMemoryCapacityValue, BoardItemId::kMemorySize},
};
constexpr Reading kVoltageReadings[] = {
    {Text::kMonitorRail12v, Text::kMonitorRail12vValue, BoardItemId::kRail12V},
    {Text::kMonitorRail5v, Text::kMonitorRail5vValue, BoardItemId::kRail5V},
    {Text::kMonitorRail3v3, Text::kMonitorRail3v3Value, BoardItemId::kRail3V3},
};

struct Group {
  Text heading;
  std::span<const Reading> readings;
};

// The board's row counts cut each list at its end: a CPU count of 3 keeps frequency, temperature
// and base clock. So the order within a list decides what a smaller board drops, and a count must
// not exceed its list, as first() requires.
constexpr Group kGroups[] = {
    {Text::kMonitorCpu, std::span(kCpuReadings).first(kBoardService.CpuInfoRowCount)},
    {Text::kMonitorMemory, std::span(kMemoryReadings).first(kBoardService.MemoryInfoRowCount)},
    {Text::kMonitorVoltage, std::span(kVoltageReadings).first(kBoardService.VoltageInfoRowCount)},
};

constexpr uint8_t kTicksPerReading = 2;

constexpr Size kPanelSize{180, 608};
constexpr int kLeft = 3 * theme::kGrid;
constexpr int kWidth = 40 * theme::kGrid;
constexpr int kTitleHeight = 11 * theme::kGrid;
constexpr int kHeadingHeight = 11 * theme::kGrid;
constexpr int kLabelHeight = 4 * theme::kGrid;
constexpr int kValueHeight = 6 * theme::kGrid;
// The label takes 4 grid steps and the value 6, which leaves 4 free before the next row.
constexpr int kCellHeight = 14 * theme::kGrid;
constexpr int kIconSize = 18;
constexpr int kBesideIcon = kIconSize + 6;

constexpr Properties kPanelLook{property::kBackground.normal(theme::kPanel),
                                property::kTimeoutTicks(kTicksPerReading)};

// Hairlines run along the left, top and bottom edges. The title starts kBesideIcon further right
// and is narrower by as much, so its right end does not depend on the icon.
constexpr PageDescriptor kFrame[] = {
    {{},
     {},
     LayoutType::kImagePanel,
     {look::Filled{{0, 0, 1, kPanelSize.height}, theme::kHairline}}},
    {{},
     {},
     LayoutType::kImagePanel,
     {look::Filled{{0, 0, kPanelSize.width, 1}, theme::kHairline}}},
    {{},
     {},
     LayoutType::kImagePanel,
     {look::Filled{{0, kPanelSize.height - 1, kPanelSize.width, 1}, theme::kHairline}}},
    {{},
     {},
     LayoutType::kImagePanel,
     {Box{kLeft, (kTitleHeight - kIconSize) / 2, kIconSize, kIconSize},
      property::kImage.normal(Image::kMonitor)}},
    {{},
     {},
     LayoutType::kStaticText,
     {Box{kLeft + kBesideIcon, 0, kWidth + theme::kGap - kBesideIcon, kTitleHeight}, look::kBody},
     {.text = Text::kHardwareMonitor}},
};

struct Monitor {
  std::vector<Ref<PageNode>> values;  // The argument of each is its BoardItemId.
  // The next value to read, from 0 to values.size(). At the size, a full round has been read and
  // waits to be shown.
  size_t position = 0;
};

SessionState<Monitor> g_monitor;

// A sensor without a reading leaves the last one shown.
void TakeReading(const PageNode& value) {
  // Only the string changes here; the panel shows it at the next ApplyNodeText. The text goes
  // through "%s" so that a percent sign in it is not read as a format.
  const auto reading = kBoardService.GetBoardItemText(BoardItemId(value.item.argument));
  if (reading) SetHiiStringFormat(OwnPackage(), StringId(*value.item.text), u"%s", reading->text);
}

// Sensors are slow, so a tick reads one, and the panel changes when all have had their turn.
void RefreshHardwareMonitorItem() {
  // Leaves the position alone, so the round goes on later where it stopped.
  if (EmbeddedComponentHoldsPointer()) return;
  Monitor& monitor = *g_monitor;
  // The call that shows a round also begins the next: with all 11 readings the panel changes on
  // the 12th call that gets here, then on every 11th.
  if (monitor.position == monitor.values.size()) {
    for (const Ref<PageNode>& value : monitor.values) ApplyNodeText(*value);
    monitor.position = 0;
  }
  // With no values the test above holds at 0 == 0, and this one keeps the empty list from being
  // indexed.
  if (!monitor.values.empty()) TakeReading(*monitor.values[monitor.position++]);
}

PageNode& AddText(PageNode& panel, const Properties& look, const ItemDescriptor& item) {
  return AppendChildNode(panel, MakeNode(LayoutType::kStaticText, look, item));
}

void AddReading(PageNode& panel, const Reading& reading, Point at, int width) {
  AddText(panel, {Box{at.x, at.y, width, kLabelHeight}, look::kCaption}, {.text = reading.label});
  PageNode& value = AddText(panel,
                            {Box{at.x, at.y + kLabelHeight, width, kValueHeight},
                             look::TextStyle{theme::kBodySize, theme::kAccent}},
                            {.text = reading.value, .argument = static_cast<size_t>(reading.item)});
  // Read at once, since the first round of ticks would reach the panel only at its end.
  TakeReading(value);
  g_monitor->values.emplace_back(&value);
}

// Two readings to a row; an odd last one has its row to itself. Gives the top of the next group.
int AddGroup(PageNode& panel, const Group& group, int top) {
  AppendChildNode(
      panel,
      MakeNode(LayoutType::kImagePanel,
               Properties{look::Filled{{kLeft, top, kWidth - theme::kGrid, 1}, theme::kHairline}}));
  AddText(panel,
          {Box{kLeft, top, kWidth, kHeadingHeight},
           look::TextStyle{theme::kSmallSize, theme::kText, /*bold=*/true}},
          {.text = group.heading});
  top += kHeadingHeight;
  const int count = static_cast<int>(group.readings.size());
  for (int i = 0; i < count; ++i) {
    // Only a last reading with an even index is alone: the fifth of five, but none of four.
    const bool alone = i == count - 1 && i % 2 == 0;
    const int width = alone ? kWidth : kWidth / 2 + theme::kGrid;
    // Reading 3 goes to the right column of the second row. A lone reading is in the left column,
    // so its greater width never shifts it.
    AddReading(panel, group.readings[i], {kLeft + i % 2 * width, top + i / 2 * kCellHeight}, width);
  }
  // Rounds the rows up: five readings take three.
  return top + (count + 1) / 2 * kCellHeight + theme::kGap;
}

}  // namespace

// The list is emptied first because AddReading appends to it, and nodes of an earlier panel would
// otherwise stay in the round.
void BuildHardwareMonitorPanel(PageNode& panel) {
  *g_monitor = {};
  AppendNodes(panel, kFrame);
  int top = kTitleHeight;
  for (const Group& group : kGroups) {
    // A group that the board leaves empty gets no heading and takes no height.
    if (!group.readings.empty()) top = AddGroup(panel, group, top);
  }
  panel.item.on_tick = RefreshHardwareMonitorItem;
  ApplyPropertyTable(panel, kPanelLook);
}

}  // namespace orvo
