// Any bytes as the fans' variables: the records can be drawn, and every profile can be programmed.
#include "board/fans/fan_control.h"
#include "board/services/setup_services.h"
#include "platform/protocols/fan_variables.h"
#include "refboard/simulation/fan_chip.h"
#include "tests/fuzz/check.h"
#include "tests/support/engine.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr int32_t kHottest = 2550;

// Fuzz cuts the input into consecutive pieces in this order. Moving an entry or changing a size
// gives stored inputs another meaning.
constexpr std::pair<VariableName, size_t> kVariables[] = {
    {kZFanVariable, sizeof(ZFanVariable)},
    {kZFanConfigVariable, sizeof(ZFanConfigVariable)},
    {kFanTypesVariable, sizeof(FanTypes)},
    {kFanCalibrateFlag, sizeof(FanCalibrateFlags)},
    {kFanCalibrateData, sizeof(FanCalibrateData)},
};

void CheckRecord(const FanConfigRecord& record) {
  Check(record.Profile <= FanProfile::kFullSpeed);
  for (const FanCurve& curve : record.Curves) {
    for (const uint32_t duty : curve.duties) Check(duty <= kFullDuty);
    // The bound is 2 * 255 = 510, twice what a byte can hold.
    for (const uint32_t temperature : curve.temperatures) Check(temperature <= 2 * UINT8_MAX);
  }
  // Only the manual curve has to be in order here. Equal neighbours pass.
  const auto& manual = record.CurveOf(FanProfile::kManual).temperatures;
  Check(std::is_sorted(manual.begin(), manual.end()));
}

void Fuzz(ByteView input) {
  FakeFirmware firmware;
  for (const auto& [name, size] : kVariables) {
    // A variable gets at most its own size, and the last one reached may be cut short. With one
    // byte more than a ZFanVariable, the second variable is one byte long and the other three are
    // not set at all.
    if (!input.empty()) firmware.variables.Set(name, kStoredRuntime, Clip(input, 0, size));
    input = Clip(input, size);
  }
  Check(StartEngine() == EFI_SUCCESS);
  refboard::StartFanChip();
  InstallSetupServicesProtocol();
  LoadFanConfig();

  for (size_t channel = 0; channel < kChipFanCount; ++channel) {
    const auto fan = static_cast<FanItem>(static_cast<size_t>(FanItem::kCpu) + channel);
    // The record is a copy, so the arguments below stay as they were checked while SetFanProfile
    // works.
    const FanConfigRecord record = LiveFanConfig(fan);
    CheckRecord(record);
    SetFanProfile(fan, record.Profile, record.CurveOf(FanProfile::kManual), record.DriveType,
                  record.Option);
    // Whatever profile and curve the bytes led to, the duty at this temperature must be full.
    Check(refboard::FanDuty(channel, kHottest) == kFullDuty);
  }
  CheckRecord(LiveFanConfig(FanItem::kPump));
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
