#include "board/information/board_texts.h"

#include "board/services/setup_services.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "platform/protocols/board_readings.h"
#include "platform/protocols/fan_variables.h"
#include "platform/uefi/protocol.h"
#include "resources/settings.h"

namespace orvo {
namespace {

using Value = BoardValueClass;

constexpr size_t kLongestText = 80;
constexpr size_t kLongestNameLine = 37;

constexpr std::array<std::u16string_view, kDimmSlotCount> kDimmSlots = {u"DIMM_A1", u"DIMM_A2",
                                                                        u"DIMM_B1", u"DIMM_B2"};

// The readings that are no cause for alarm.
struct Healthy {
  uint64_t lowest = 0;
  uint64_t highest = UINT64_MAX;
};

constexpr Healthy kCoreMillivolts{.highest = 1630};
constexpr Healthy kDramMillivolts{.highest = 2000};
constexpr Healthy kCpuDegrees{.highest = 84};
constexpr Healthy kBoardDegrees{.highest = 59};

constexpr Healthy WithinATenthOf(uint64_t millivolts) {
  return {millivolts - millivolts / 10, millivolts + millivolts / 10};
}

constexpr uint8_t kNoLowLimit = 0;

constexpr Healthy AboveLowLimit(uint8_t low_limit) {
  constexpr uint64_t kRpmStep = 100;
  return low_limit == kNoLowLimit ? Healthy{} : Healthy{.lowest = (low_limit + 1) * kRpmStep + 1};
}

std::u16string Judged(std::u16string text, uint64_t value, Healthy healthy) {
  if (value < healthy.lowest || value > healthy.highest) text.insert(0, kAlertColor);
  return text;
}

std::u16string ValueText(std::u16string_view format, Value value_class, Healthy healthy = {}) {
  const uint64_t value = GetBoardValue(value_class);
  return Judged(FormatWideUnbounded(format, value), value, healthy);
}

std::u16string VoltageText(Value value_class, Healthy healthy = {}) {
  const uint64_t value = GetBoardValue(value_class);
  return Judged(FormatWideUnbounded(u"%d.%03d V", value / 1000, value % 1000), value, healthy);
}

std::u16string BaseClockText() {
  const uint64_t tenths = GetBoardValue(Value::kBaseClock);
  return FormatWideUnbounded(u"%d.%d MHz", tenths / 10, tenths % 10);
}

std::u16string RatioText() {
  const uint64_t ratio = GetBoardValue(Value::kCpuRatio);
  std::u16string text = FormatWideUnbounded(u"%d.%03d", ratio / 1000, ratio % 1000);
  while (text.back() == u'0') text.pop_back();
  if (text.back() == u'.') text.pop_back();
  return text + u'x';
}

std::u16string ProcessorName() {
  auto* names = LocateProtocol<ProcessorNameProtocol>();
  const ProcessorNameProtocol::Record* record = nullptr;
  if (names != nullptr) names->GetRecord(names, 0, &record);
  if (record == nullptr || record->name == nullptr) return u" ";

  std::u16string name = AsciiToUnicodeString(record->name);
  const size_t blank = name.rfind(u' ', kLongestNameLine);
  if (name.size() > kLongestNameLine && blank != name.npos) name[blank] = u'\n';
  return name;
}

std::optional<std::u16string> PlainItemText(BoardItemId item) {
  using enum BoardItemId;
  switch (item) {
    case kFirmwareLine:
      return FormatWideUnbounded(u"%a    BIOS Ver. %a%a", settings::kBoardModel,
                                 settings::kBiosVersionHigh, settings::kBiosVersionLow);
    case kProcessorName:
      return ProcessorName();
    case kCpuClock:
      return ValueText(u"%d MHz", Value::kCpuClock);
    case kBaseClock:
      return BaseClockText();
    case kCpuRatio:
      return RatioText();
    case kCoreVoltage:
      return VoltageText(Value::kCoreVoltage, kCoreMillivolts);
    case kCpuTemperature:
      return ValueText(u"%d°C", Value::kCpuTemperature, kCpuDegrees);
    case kBoardTemperature:
      return ValueText(u"%d°C", Value::kBoardTemperature, kBoardDegrees);
    case kMemorySummary:
      return FormatWideUnbounded(u"%d MB (DDR4 %dMHz)", GetBoardValue(Value::kMemorySize),
                                 GetBoardValue(Value::kMemoryClock));
    case kMemoryClock:
      return ValueText(u"%d MHz", Value::kMemoryClock);
    case kDramVoltage:
      return VoltageText(Value::kDramVoltage, kDramMillivolts);
    case kSpareVoltage:
      return VoltageText(Value::kSpareVoltage);
    case kMemorySize:
      return ValueText(u"%d MB", Value::kMemorySize);
    case kRail3V3:
      return VoltageText(Value::kRail3V3, WithinATenthOf(3300));
    case kRail5V:
      return VoltageText(Value::kRail5V, WithinATenthOf(5000));
    case kRail12V:
      return VoltageText(Value::kRail12V, WithinATenthOf(12000));
    default:
      return std::nullopt;
  }
}

struct FanRow {
  BoardItemId item;
  Value speed;
  std::optional<size_t> limit;  // The block of `ZFan` that holds it.
};

constexpr FanRow kFanRows[] = {
    {BoardItemId::kCpuFan, Value::kCpuFan, 0},
    {BoardItemId::kChassisFan1, Value::kChassisFan1, 1},
    {BoardItemId::kChassisFan2, Value::kChassisFan2, 2},
    {BoardItemId::kChassisFan3, Value::kChassisFan3, 3},
    {BoardItemId::kSpareFan2, Value::kSpareFan2, 0},
    {BoardItemId::kPump, Value::kPump, std::nullopt},
};

BoardItemText FanText(const FanRow& row, const ZFanVariable& fans) {
  const uint64_t speed = GetBoardValue(row.speed);
  if (speed == 0) return {FormatWideUnbounded(u"%s%s", kLabelColor, TextOf(Text::kNoReading))};
  const Healthy healthy = AboveLowLimit(row.limit ? fans[*row.limit].low_limit : kNoLowLimit);
  return {Judged(FormatWideUnbounded(u"%d RPM", speed), speed, healthy), speed};
}

std::u16string ModuleText(uint8_t slot) {
  const auto* memory = LocateProtocol<SmbiosMemoryProtocol>();
  if (memory == nullptr) return {};
  SmbiosMemoryProtocol::Module module = {};
  if (Failed(memory->GetModule(slot, &module))) return TextOf(Text::kNoReading);
  return FormatWideUnbounded(u"%s %dMB %dMHz", module.name, module.size_mb, module.speed_mhz);
}

}  // namespace

std::optional<BoardItemText> GetBoardItemText(BoardItemId item) {
  const auto* fans = FindVariableBuffer<ZFanVariable>(kZFanVariable);
  if (fans == nullptr || FindVariableBuffer<SetupVariable>(kSetupVariable) == nullptr) {
    return std::nullopt;
  }
  for (const FanRow& row : kFanRows) {
    if (row.item == item) return FanText(row, *fans);
  }
  const std::optional<std::u16string> text = PlainItemText(item);
  if (!text) return std::nullopt;
  return BoardItemText{text->substr(0, kLongestText)};
}

std::u16string GetDimmItemText(size_t slot) {
  if (slot >= kDimmSlotCount) return {};
  const std::u16string module = ModuleText(static_cast<uint8_t>(slot));
  return LabelledText(kDimmSlots[slot], module).substr(0, kLongestText);
}

std::u16string LabelledText(std::u16string_view label, std::u16string_view value) {
  return FormatWideUnbounded(u"%s%s: %s%s", kLabelColor, label, kValueColor, value);
}

}  // namespace orvo
