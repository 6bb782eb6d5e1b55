/*
 * Checks how stored settings, presets and manual curves turn into live fan records and into
 * registers of the fan controller. FanTest enters setup and loads the configuration before each of
 * its tests; a test then changes variables or board registers and loads again to see the effect.
 * SetFanProfile goes the other way, to the chip and the stored settings. FakeChip keeps what is
 * written to it, so Channel can return one fan's registers for comparison, and it counts the apply
 * pulses.
 */
#include "board/fans/fan_control.h"
#include "platform/protocols/fan_controller.h"
#include "platform/protocols/fan_variables.h"
#include "tests/host/board/board_test.h"

namespace orvo::test {
namespace {

using enum FanDrive;
using enum FanItem;
using enum FanProfile;
using Points = std::array<uint32_t, kFanCurvePoints>;

class FakeChip : public FakePart<FakeChip> {
 public:
  FakeChip() { Firmware().protocols.Provide(&protocol_); }

  // The five registers of the first segment, and the two of the bend.
  Bytes Channel(int number) {
    // Channels count from 1: channel 2 starts at 0x68 in bank 0 and at 0x20 in bank 2.
    const uint8_t* first = &banks[0][0x60 + 8 * (number - 1)];
    const uint8_t* bend = &banks[2][0x10 + 16 * (number - 1)];
    return {first[0], first[1], first[2], first[3], first[4], bend[0], bend[1]};
  }

  uint8_t banks[3][256] = {};
  int apply_pulses = 0;

 private:
  EFI_STATUS Read(uint8_t bank, uint8_t number, uint8_t* value) {
    *value = banks[bank][number];
    return EFI_SUCCESS;
  }
  EFI_STATUS Write(uint8_t bank, uint8_t number, uint8_t value) {
    // A pulse is counted when the register falls, for which the old value is needed, so the
    // comparison comes before the store.
    if (bank == 0 && number == 0x0A && banks[0][0x0A] > value) ++apply_pulses;
    banks[bank][number] = value;
    return EFI_SUCCESS;
  }

  FanControllerProtocol protocol_ = {.Read = Serve<&FakeChip::Read>::Call,
                                     .Write = Serve<&FakeChip::Write>::Call};
};

class FanTest : public BoardTest {
 protected:
  void SetUp() override {
    EnterSetup();
    LoadFanConfig();
  }

  static ZFanVariable& Settings() { return *FindVariableBuffer<ZFanVariable>(kZFanVariable); }

  // The ends are fixed at duties of 51 and 255, which are 20 and 100 percent; a test chooses the
  // three points between.
  static FanCurve Manual(std::array<uint32_t, 3> at, std::array<uint32_t, 3> duty) {
    return {{0, at[0], at[1], at[2], 75}, {51, duty[0], duty[1], duty[2], 255}};
  }

  FakeChip chip;
};

TEST_F(FanTest, PresetsAreShiftedPerProfileAndOnlyTheProcessorsByTheOffset) {
  board_registers[BoardRegister::kCpuFanOffset] = 27;
  Settings()[1].control_mode = FanControlMode::kDc;
  LoadFanConfig();
  const FanConfigRecord& cpu = LiveFanConfig(kCpu);
  // 35 and 50 less the offset of 27 give 8 and 23.
  EXPECT_EQ(cpu.Curves[0], (FanCurve{{20, 8, 23, 65, 75}, {51, 77, 128, 191, 255}}));
  EXPECT_EQ(cpu.Curves[1].temperatures, (Points{20, 3, 13, 55, 65}));
  EXPECT_EQ(cpu.Curves[2].temperatures, (Points{30, 18, 31, 70, 75}));
  EXPECT_EQ(LiveFanConfig(kChassis1).Curves[0],
            (FanCurve{{20, 35, 50, 65, 75}, {153, 166, 191, 223, 255}}));
  ApplyFanControlMode(kCpu, kDc);
  // In DC only the first of the two is shifted: 35 - 27 = 8, and 50 stays.
  EXPECT_EQ(cpu.Curves[0].temperatures, (Points{20, 8, 50, 65, 75}));

  board_registers[BoardRegister::kCpuFanOffset] = 40;
  LoadFanConfig();
  EXPECT_EQ(cpu.Curves[0].temperatures[1], 0);
  EXPECT_EQ(firmware.protocols.Handles(&FanConfigProtocol::kGuid).size(), 1);
  // SetUp and the two loads above install it once each, yet a single handle remains.
  EXPECT_EQ(firmware.protocols.installs(FanConfigProtocol::kGuid), 3);
}

TEST_F(FanTest, DriveTypeProfileAndCalibrationComeFromTheVariables) {
  // kDc and kPwm decide the drive themselves, while kAutomatic takes the detected one, 1 being DC.
  // The calibrated 40 percent, 255 * 0.4 = 102, counts only when the calibration was made for that
  // drive; otherwise the minimum is 153 in DC and 51 in PWM.
  const struct {
    FanControlMode mode;
    uint8_t detected;
    FanCalibration calibrated;
    FanDrive drive;
    FanProfile profile;
    uint32_t minimum;
  } cases[] = {
      {FanControlMode::kDc, 0, FanCalibration::kDc, FanDrive::kDc, kTurbo, 102},
      {FanControlMode::kDc, 0, FanCalibration::kPwm, FanDrive::kDc, kTurbo, 153},
      {FanControlMode::kPwm, 1, FanCalibration::kPwm, FanDrive::kPwm, kTurbo, 102},
      {FanControlMode::kAutomatic, 1, FanCalibration::kNone, FanDrive::kDc, kTurbo, 153},
      {FanControlMode::kFullSpeed, 0, FanCalibration::kDc, FanDrive::kPwm, kFullSpeed, 51},
  };
  firmware.variables.Set(kFanCalibrateData, kStoredRuntime, FanCalibrateData{0, 0, 40, 0});
  for (const auto& c : cases) {
    Settings()[2].control_mode = c.mode;
    Settings()[2].profile = 2;
    firmware.variables.Set(kFanTypesVariable, kStoredRuntime, FanTypes{0, 0, 0, c.detected});
    firmware.variables.Set(kFanCalibrateFlag, kStoredRuntime,
                           FanCalibrateFlags{{{}, {}, c.calibrated}});
    LoadFanConfig();
    const FanConfigRecord& fan = LiveFanConfig(kChassis2);
    EXPECT_EQ(std::tuple(fan.DriveType, fan.Profile, fan.MinimumDuty, fan.Curves[4].duties[0]),
              std::tuple(c.drive, c.profile, c.minimum, c.minimum));
  }
}

TEST_F(FanTest, OnlyTheOptionByteOneLetsAChassisFanStop) {
  const FanCurve curve = Manual({35, 50, 70}, {100, 128, 140});
  Settings()[1].control_mode = FanControlMode::kDc;
  for (const auto& [stored, stops] :
       {std::pair<uint8_t, bool>{0, false}, {1, true}, {2, false}, {0xFF, false}}) {
    Settings()[1].option = stored;
    LoadFanConfig();
    const FanConfigRecord& fan = LiveFanConfig(kChassis1);
    EXPECT_EQ(fan.Option, stops) << int{stored};
    SetFanProfile(kChassis1, kManual, curve, kDc, fan.Option);
    // 35 is the first temperature that the curve was given; a fan that may not stop has 0x80
    // there.
    EXPECT_EQ(chip.Channel(2)[0], stops ? 35 : 0x80) << int{stored};
  }
}

TEST(ClampFanCurve, SpreadsThePointsBetweenTheStartAndTheCeiling) {
  // From below, the zeros become 20, 20, 25, 30, 35; from above, the 99s become 65, 70, 75, 75.
  // Points are thus kept 5 apart, except that the first two and the last two may meet.
  for (const auto& [given, clamped] :
       {std::pair<Points, Points>{{0, 10, 30, 80, 90}, {20, 20, 30, 75, 75}},
        {{0, 0, 0, 0, 0}, {20, 20, 25, 30, 35}},
        {{9, 99, 99, 99, 99}, {20, 65, 70, 75, 75}}}) {
    FanCurve curve = {given};
    ClampFanCurve(curve, 20);
    EXPECT_EQ(curve.temperatures, clamped);
  }
}

TEST_F(FanTest, ManualCurvesBecomeSlopesThatNeverWrapAround) {
  // Slopes are in eighths of a duty step per degree, and the last register holds how much steeper
  // the second segment is. First case: 204 / 30 * 8 = 54 = 0x36. Second: the slope would drop from
  // 40 to 8 at the bend, so one line from end to end is used, 110 / 30 * 8 = 29 = 0x1D. Last:
  // points with no distance between them get the limit, 127.
  const std::pair<FanCurve, Bytes> cases[] = {
      {Manual({20, 40, 70}, {51, 51, 255}), {0x80, 20, 70, 51, 0x00, 40, 0x80 | 0x36}},
      {Manual({30, 50, 60}, {100, 200, 210}), {0x80, 30, 60, 100, 0x1D, 50, 0x80}},
      // 32 steps to a degree would be 256 eighths.
      {Manual({30, 50, 55}, {55, 95, 255}), {0x80, 30, 55, 55, 0x10, 50, 0x80 | (127 - 0x10)}},
      {Manual({40, 40, 40}, {60, 90, 255}), {0x80, 40, 40, 60, 127, 40, 0x80}},
  };
  for (const auto& [curve, registers] : cases) {
    SetFanProfile(kChassis3, kManual, curve, kPwm, true);
    EXPECT_EQ(chip.Channel(4), registers);
  }
  EXPECT_EQ(chip.banks[0][0x1E], 0x80);
  EXPECT_EQ(chip.apply_pulses, std::size(cases));
}

TEST_F(FanTest, PresetsHaveTwoSegmentsInPwmAndOneInDc) {
  SetFanProfile(kChassis1, kStandard, {}, kPwm, false);
  // 26 steps over 15 degrees are 13 eighths, and the 178 left up to 255 over the next 15 are 94.
  EXPECT_EQ(chip.Channel(2), (Bytes{0x80, 20, 50, 51, 13, 35, 0x80 | (94 - 13)}));
  SetFanProfile(kChassis1, kTurbo, {}, kPwm, false);
  EXPECT_EQ(chip.Channel(2), (Bytes{0x80, 20, 40, 51, 20, 30, 0x80 | (127 - 20)}));
  SetFanProfile(kChassis1, kSilent, {}, kDc, false);
  // One segment: 102 steps over 15 degrees make 54, and the bend register stays 0.
  EXPECT_EQ(chip.Channel(2), (Bytes{0x80, 30, 45, 153, 54, 30, 0}));
  EXPECT_EQ(std::pair(Settings()[1].control_mode, int{Settings()[1].profile}),
            std::pair(FanControlMode::kDc, 1));

  SetFanProfile(kChassis1, kFullSpeed, {}, kDc, false);
  EXPECT_EQ(chip.Channel(2)[3], 255);
  // Full speed changes the stored mode alone; the profile is still the 1 of kSilent.
  EXPECT_EQ(std::pair(Settings()[1].control_mode, int{Settings()[1].profile}),
            std::pair(FanControlMode::kFullSpeed, 1));
  EXPECT_EQ(chip.apply_pulses, 3);
}

TEST_F(FanTest, AManualCurveInDcIsStoredWithinItsLimitsAndMayStopAChassisFan) {
  Mmio(fan_chip::kDrivePwm) = 0x7C;
  // The fifth register of channel 2, whose top bit has to survive the writing of the slope.
  chip.banks[0][0x6C] = 0x80;
  const FanCurve curve = Manual({35, 50, 80}, {100, 128, 140});
  for (const FanItem fan : {kCpu, kChassis1, kPump}) {
    ApplyFanControlMode(fan, kDc);
    SetFanProfile(fan, kManual, curve, kDc, true);
  }
  // The bits 0x4C are set in this register and cleared in the next: 0x7C without them leaves 0x30.
  EXPECT_EQ(Mmio(fan_chip::kDriveEnable), 0x4C);
  EXPECT_EQ(Mmio(fan_chip::kDrivePwm), 0x30);
  EXPECT_EQ(chip.Channel(1)[0], 0x80);
  EXPECT_EQ(chip.Channel(2)[0], 35);
  EXPECT_EQ(chip.Channel(2)[4] & 0x80, 0x80);
  EXPECT_EQ(chip.apply_pulses, 2);

  SetFanProfile(kPump, kTurbo, {}, kPwm, false);
  LoadFanConfig();
  EXPECT_FALSE(LiveFanConfig(kCpu).Option);
  const FanConfigRecord& pump = LiveFanConfig(kPump);
  // The kTurbo call above has not replaced the manual setting stored for the pump.
  EXPECT_EQ(std::tuple(pump.Profile, pump.DriveType, pump.Option), std::tuple(kManual, kDc, true));
  EXPECT_EQ(pump.Curves[4], (FanCurve{{20, 35, 50, 75, 75}, {153, 153, 128, 255, 255}}));
}

}  // namespace
}  // namespace orvo::test
