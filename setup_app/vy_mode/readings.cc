/*
 * Reads the board's sensors and shows them on three cards. A position in kInfoItems stands for the
 * same sensor in g_readings->items, which holds the nodes that show it. Each tick reads one
 * position and moves on; when the round is complete, FinishRound sets the fan icons, adds a sample
 * to the temperature chart and renews the processor's temperature. BuildVyModeInfoItems has to
 * come first, for a reading without a node is dropped.
 */
#include "setup_app/vy_mode/readings.h"

#include "board/services/board_service.h"
#include "setup_app/tree/binding.h"
#include "setup_app/vy_mode/cards.h"
#include "toolkit/widgets/animated_image.h"
#include "toolkit/widgets/fan_curve_preview.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node {
  kTemperature,
  kHistory,
  kCpuDegrees,
  kSensors,
  kCoreVoltage,
  kBoardDegrees,
  kFans,
  // This and the three below occur once for each fan, so they are looked up from their own row and
  // not from the page.
  kFanRow,
  kFanIcon,
  kFanLabel,
  kFanSpeed,
};

// The value string holds the last reading, and is what the page shows.
struct InfoItem {
  BoardItemId item;
  Text label;
  Text value;
};

// In the order in which they are read. The fans come first.
constexpr InfoItem kInfoItems[] = {
    {BoardItemId::kCpuFan, Text::kVyCpuFan, Text::kVyCpuFanSpeed},
    {BoardItemId::kChassisFan1, Text::kVyChassisFan1, Text::kVyChassisFan1Speed},
    {BoardItemId::kChassisFan2, Text::kVyChassisFan2, Text::kVyChassisFan2Speed},
    {BoardItemId::kChassisFan3, Text::kVyChassisFan3, Text::kVyChassisFan3Speed},
    {BoardItemId::kPump, Text::kVyPump, Text::kVyPumpSpeed},
    {BoardItemId::kCoreVoltage, Text::kVyCpuVoltage, Text::kVyCpuVoltageValue},
    {BoardItemId::kBoardTemperature, Text::kVyBoardTemperature, Text::kVyBoardTemperatureValue},
};
// This and the next constant must follow the table above: a line put in before the voltage moves
// both.
constexpr size_t kVoltagePosition = 5;
constexpr size_t kBoardTemperaturePosition = 6;
// Fan rows take the positions from 0 up. With more than five, a fan would share its place with the
// voltage.
static_assert(kBoardService.VyModeFanCount <= kVoltagePosition);

// From this speed on, an icon runs in the six-frame mode.
constexpr uint64_t kFastFanRpm = 1000;
constexpr GraphParameters kHistoryScale{GraphKind::kHistory, /*full_scale=*/100};

constexpr look::TextStyle kLargeReading{theme::kReadingSize, theme::kAccent};
constexpr look::TextStyle kReading{theme::kHeadingSize, theme::kAccent};

// clang-format off
constexpr PageDescriptor kCards[] = {
    {Node::kTemperature, {}, kPage, {Box{294, 84, 224, 117}, look::kCard}},
    {{}, Node::kTemperature, kStaticText, {look::CardTitle{154}},
     {.text = Text::kVyCpuTemperature}},
    {Node::kCpuDegrees, Node::kTemperature, kStaticText,
     {Box{162, 6, 50, 24}, kReading, property::kTextHAlign(Alignment::kEnd)},
     {.text = Text::kVyCpuDegrees}},
    {Node::kHistory, Node::kTemperature, kFanCurvePreview,
     {Box{12, 29, 200, 80}, property::kImage.normal(Image::kHistoryGrid),
      property::kGraphParameters(&kHistoryScale)}},

    {Node::kSensors, {}, kPage, {Box{524, 84, 197, 117}, look::kCard}},
    {{}, Node::kSensors, kStaticText, {Box{12, 8, 180, 18}, look::kLabel},
     {.text = kInfoItems[kVoltagePosition].label}},
    {Node::kCoreVoltage, Node::kSensors, kStaticText, {Box{12, 24, 180, 30}, kLargeReading},
     {.text = kInfoItems[kVoltagePosition].value}},
    {{}, Node::kSensors, kImagePanel, {look::Filled{{12, 58, 173, 1}, theme::kHairline}}},
    {{}, Node::kSensors, kStaticText, {Box{12, 65, 180, 18}, look::kLabel},
     {.text = kInfoItems[kBoardTemperaturePosition].label}},
    {Node::kBoardDegrees, Node::kSensors, kStaticText, {Box{12, 81, 180, 30}, kLargeReading},
     {.text = kInfoItems[kBoardTemperaturePosition].value}},

    {Node::kFans, {}, kPage, {Box{8, 437, 347, 257}, look::kCard}},
    {{}, Node::kFans, kStaticText, {look::CardTitle{323}}, {.text = Text::kVyFanProfile}},
};
// clang-format on

constexpr int kFanColumns = 2;
constexpr Size kFanRowSize{166, 68};
constexpr Point kFirstFanRow{12, 38};

// clang-format off
constexpr PageDescriptor kFanRow[] = {
    {Node::kFanRow, Node::kFans, kPage, {Sized{kFanRowSize.width, kFanRowSize.height}}},
    {Node::kFanIcon, Node::kFanRow, kAnimatedImage,
     {Box{0, 14, 40, 40}, property::kKeepProportions(true)}},
    {Node::kFanLabel, Node::kFanRow, kStaticText, {Box{50, 14, 114, 18}, look::kLabel}},
    {Node::kFanSpeed, Node::kFanRow, kStaticText,
     {Box{50, 31, 114, 24}, look::TextStyle{theme::kFanSpeedSize, theme::kText}}},
};
// clang-format on

struct Readings {
  struct Shown {
    // Weak, so a node that has gone with its page reads as empty and is passed over.
    WeakRef<PageNode> value;
    WeakRef<PageNode> icon;  // Of a fan.
    // Kept from the last reading, so that the icons can be set without asking the sensor again.
    uint64_t fan_speed = 0;
  };

  // By position in kInfoItems. A fan that the board does not have leaves its place empty.
  std::array<Shown, std::size(kInfoItems)> items;
  // The one that the next tick reads.
  size_t position = 0;
  bool history_begun = false;
};

SessionState<Readings> g_readings;

void AddFanRow(PageNode& page, size_t position) {
  PageNode& row = AppendNodes(page, kFanRow);
  const int place = static_cast<int>(position);
  ApplyPropertyTable(row,
                     Properties{At{kFirstFanRow.x + place % kFanColumns * kFanRowSize.width,
                                   kFirstFanRow.y + place / kFanColumns * kFanRowSize.height}});
  // The rows come from one table without texts, so each gets its label and value here.
  NodeOf(row, Node::kFanLabel).item.text = kInfoItems[position].label;
  NodeOf(row, Node::kFanSpeed).item.text = kInfoItems[position].value;
  g_readings->items[position] = {&NodeOf(row, Node::kFanSpeed), &NodeOf(row, Node::kFanIcon)};
}

void TakeReading(size_t position) {
  Readings::Shown& shown = g_readings->items[position];
  const auto reading = kBoardService.GetBoardItemText(kInfoItems[position].item);
  // A failed reading leaves the last text and speed in place.
  if (!reading || !shown.value) return;
  shown.fan_speed = reading->fan_speed;
  SetNodeHiiText(kInfoItems[position].value, reading->text, *shown.value);
}

// This temperature is not in kInfoItems, so it has no turn of its own among the ticks.
void ShowCpuDegrees() {
  if (const auto reading = kBoardService.GetBoardItemText(BoardItemId::kCpuTemperature)) {
    SetNodeHiiText(Text::kVyCpuDegrees, reading->text, NodeOfVyMode(Node::kCpuDegrees));
  }
}

// std::exchange returns the flag's old value while setting it, so the first call fills the chart
// and later ones append.
void AddToHistory(CFanCurvePreview& chart) {
  const auto degrees =
      static_cast<int64_t>(kBoardService.GetBoardValue(BoardValueClass::kCpuTemperature));
  // Limited before it is narrowed, since -5 would otherwise turn into 65531.
  const auto sample = static_cast<uint16_t>(std::clamp<int64_t>(degrees, 0, UINT16_MAX));
  // The chart takes twenty minutes to fill, so it starts level with the first reading.
  std::exchange(g_readings->history_begun, true) ? chart.AppendSample(sample)
                                                 : chart.FillSamples(sample);
}

void FinishRound() {
  AnimateFanIcons(true);
  // Before the chart has a widget no sample is taken and the history does not count as begun, so
  // the first real sample still fills it.
  if (auto* chart = WidgetOf<CFanCurvePreview>(NodeOfVyMode(Node::kHistory))) AddToHistory(*chart);
  ShowCpuDegrees();
}

void TakeEveryReading() {
  for (size_t position = 0; position < std::size(kInfoItems); ++position) TakeReading(position);
}

// A fan at 0 gets a still picture and does not run, whatever is asked for. At 999 it runs with ten
// frames, at 1000 with six.
void AnimateFanIcon(CAnimatedImage& icon, uint64_t speed, bool on) {
  icon.SetFixedImage(speed == 0 ? Image::kFanStopped : Image::kNone);
  icon.SetSpeedMode(speed < kFastFanRpm ? SpeedMode::kTenFrames : SpeedMode::kSixFrames);
  icon.SetRunning(on && speed != 0);
}

}  // namespace

void BuildVyModeInfoItems(PageNode& page) {
  // The fan rows name a node of this table as their parent. The state is cleared before they are
  // added, for they record their nodes in it.
  AppendNodes(page, kCards);
  *g_readings = {};
  for (size_t fan = 0; fan < kBoardService.VyModeFanCount; ++fan) AddFanRow(page, fan);
  // These two get no icon, so AnimateFanIcons skips them.
  g_readings->items[kVoltagePosition].value = &NodeOf(page, Node::kCoreVoltage);
  g_readings->items[kBoardTemperaturePosition].value = &NodeOf(page, Node::kBoardDegrees);
}

void RereadVyModeInfoItems() {
  TakeEveryReading();
  ShowCpuDegrees();
}

// The tick's position stays where it is, so a round in progress simply goes on.
void RefreshAllVyModeInfoItems() {
  TakeEveryReading();
  FinishRound();
}

void RefreshVyModeInfoItem() {
  size_t& position = g_readings->position;
  TakeReading(position);
  // With seven items, the tick that reads position 6 wraps to 0 and finishes the round.
  position = (position + 1) % std::size(kInfoItems);
  if (position == 0) FinishRound();
}

void AnimateFanIcons(bool on) {
  for (size_t position = 0; position < std::size(kInfoItems); ++position) {
    const Readings::Shown& shown = g_readings->items[position];
    auto* icon = shown.icon ? WidgetOf<CAnimatedImage>(*shown.icon) : nullptr;
    if (icon == nullptr) continue;
    // The pump keeps one picture, whatever its speed and whether or not the fans are to run.
    kInfoItems[position].item == BoardItemId::kPump ? icon->SetFixedImage(Image::kPump)
                                                    : AnimateFanIcon(*icon, shown.fan_speed, on);
  }
}

}  // namespace orvo
