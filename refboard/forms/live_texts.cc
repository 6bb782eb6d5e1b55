/*
 * Fills in the texts of the forms that show readings and hardware details. StartLiveTexts
 * registers a handler for each question, and the browser's callbacks then reach RefreshRow or
 * RefreshInventory. These look up the protocol that has the value, format it with Show and store
 * it through SetBoardText. The handlers hold no state of their own, so each refresh reads its
 * source anew.
 */
#include "refboard/forms/live_texts.h"

#include "platform/protocols/board_readings.h"
#include "platform/runtime/format.h"
#include "platform/uefi/protocol.h"
#include "refboard/forms/board.forms.h"
#include "refboard/forms/publication.h"

namespace orvo::refboard {
namespace {

namespace question = board_forms::question;
namespace text = board_forms::text;

constexpr size_t kLongestText = 80;
constexpr uint64_t kMillivoltsInVolt = 1000;
constexpr int32_t kTenthsInDegree = 10;  // The sensors' unit of temperature.

void Show(EFI_STRING_ID id, std::u16string_view format,
          std::initializer_list<FormatArgument> arguments) {
  // The array starts as zeros and its last element is kept from FormatInto, so the text is
  // terminated even when it fills all 80 characters.
  std::array<char16_t, kLongestText + 1> line = {};
  FormatInto(std::span(line).first(kLongestText), format, arguments);
  SetBoardText(id, line.data());
}

void ShowMillivolts(EFI_STRING_ID id, uint64_t millivolts) {
  // The remainder is padded to three digits: 12096 gives 12 and 96, shown as "12.096 V" and not
  // "12.96 V".
  Show(id, u"%d.%03d V", {millivolts / kMillivoltsInVolt, millivolts % kMillivoltsInVolt});
}

void ShowTemperature(const SensorProtocol& sensors, Sensor sensor, EFI_STRING_ID id) {
  // The division drops the fraction, so a reading of 425 shows as 42.
  Show(id, u"%d °C", {sensors.ReadTemperature(sensor) / kTenthsInDegree});
}

void ShowFanSpeed(const SensorProtocol& sensors, Sensor sensor, EFI_STRING_ID id) {
  const int32_t speed = sensors.ReadFanSpeed(sensor);
  // Zero or a negative speed shows as "N/A", so a fan that stands still looks like one that is
  // absent. That format has no place for the argument, which is then unused.
  Show(id, speed > 0 ? u"%d RPM" : u"N/A", {speed});
}

void ShowVoltage(const SensorProtocol& sensors, Sensor sensor, EFI_STRING_ID id) {
  // A negative reading would become a huge number when converted to unsigned millivolts, so it is
  // shown as zero.
  ShowMillivolts(id, std::max(sensors.ReadVoltage(sensor), 0));
}

// Ties a question to the text it refreshes, the sensor to read and the function that formats the
// reading. A new monitor row needs only an entry in the table below.
struct MonitorRow {
  EFI_QUESTION_ID question;
  EFI_STRING_ID text;
  Sensor sensor;
  void (*show)(const SensorProtocol&, Sensor, EFI_STRING_ID);
};

constexpr MonitorRow kMonitorRows[] = {
    {question::kCpuTemperature, text::kCpuTemperatureValue, Sensor::kCpuTemperature,
     ShowTemperature},
    {question::kBoardTemperature, text::kBoardTemperatureValue, Sensor::kBoardTemperature,
     ShowTemperature},
    {question::kCpuFan, text::kCpuFanValue, Sensor::kCpuFan, ShowFanSpeed},
    {question::kChassis1Fan, text::kChassis1FanValue, Sensor::kChassisFan1, ShowFanSpeed},
    {question::kChassis2Fan, text::kChassis2FanValue, Sensor::kChassisFan2, ShowFanSpeed},
    {question::kChassis3Fan, text::kChassis3FanValue, Sensor::kChassisFan3, ShowFanSpeed},
    {question::kPumpFan, text::kPumpFanValue, Sensor::kPump, ShowFanSpeed},
    {question::kCoreVoltage, text::kCoreVoltageValue, Sensor::kCoreVoltage, ShowVoltage},
    {question::kRail3v3, text::kRail3v3Value, Sensor::kRail3V3, ShowVoltage},
    {question::kRail5v, text::kRail5vValue, Sensor::kRail5V, ShowVoltage},
    {question::kRail12v, text::kRail12vValue, Sensor::kRail12V, ShowVoltage},
};

// The handlers answer EFI_UNSUPPORTED, as any other answer has the browser store a value.
EFI_STATUS RefreshRow(const MonitorRow& row, EFI_BROWSER_ACTION action) {
  // Looked up at each call, so a sensor driver that starts later is still found. Without one the
  // text stays as it was.
  const auto* sensors = LocateProtocol<SensorProtocol>();
  const bool wanted =
      action == EFI_BROWSER_ACTION_RETRIEVE || action == EFI_BROWSER_ACTION_CHANGING;
  if (sensors != nullptr && wanted) row.show(*sensors, row.sensor, row.text);
  return EFI_UNSUPPORTED;
}

EFI_STATUS RefreshInventory(EFI_BROWSER_ACTION action) {
  // These values are read once per opening of the form, unlike the sensors' readings.
  if (action != EFI_BROWSER_ACTION_FORM_OPEN) return EFI_UNSUPPORTED;

  // The three sources below are independent: if one is missing or fails, only its own rows keep
  // their old text.
  if (auto* names = LocateProtocol<ProcessorNameProtocol>()) {
    const ProcessorNameProtocol::Record* record = nullptr;
    if (!Failed(names->GetRecord(names, 0, &record)) && record != nullptr) {
      Show(text::kProcessorNameValue, u"%a", {record->name});
    }
  }
  if (const auto* data = LocateProtocol<BoardDataProtocol>()) {
    Show(text::kProcessorSpeedValue, u"%d MHz", {data->processor_mhz});
    Show(text::kMemorySizeValue, u"%d MB", {data->memory_mb});
    Show(text::kMemorySpeedValue, u"%d MHz", {data->memory_mhz});
  }
  const auto* supply = LocateProtocol<DramVoltageProtocol>();
  if (uint64_t millivolts = 0; supply != nullptr && !Failed(supply->Read(&millivolts))) {
    ShowMillivolts(text::kMemoryVoltageValue, millivolts);
  }
  return EFI_UNSUPPORTED;
}

}  // namespace

EFI_STATUS StartLiveTexts() {
  HandleQuestion(question::kInventory, RefreshInventory);
  for (const MonitorRow& row : kMonitorRows) {
    // Capturing by reference is sound because the row lies in kMonitorRows, which has static
    // storage and outlives the handler.
    HandleQuestion(row.question, [&row](auto action) { return RefreshRow(row, action); });
  }
  return EFI_SUCCESS;
}

}  // namespace orvo::refboard
