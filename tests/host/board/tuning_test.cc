#include "board/services/board_service.h"
#include "core/engine/engine_state.h"
#include "forms/actions/setup_actions.h"
#include "platform/protocols/board_readings.h"
#include "platform/protocols/tuning_variable.h"
#include "tests/host/board/board_test.h"

namespace orvo::test {
namespace {

using enum ReadoutType;

class TuningTest : public BoardTest {
 protected:
  static std::string Readout(EFI_STRING_ID prompt, ReadoutType type) {
    return ToUtf8(FormatDramReadout(prompt, type));
  }
};

TEST_F(TuningTest, OnlyANewModeIsAChangeAndOnlyAHandChangeCustomizes) {
  EXPECT_FALSE(GetPerformanceMode());
  EnterSetup();
  TuningVariable& tuning = *FindVariableBuffer<TuningVariable>(kTuningVariable);
  tuning.power_saving = 1;
  CheckPerformanceModeOverride();
  SetPerformanceMode(PerformanceMode::kNormal);
  EXPECT_EQ(tuning.power_saving, 1);
  EXPECT_FALSE(Engine().ValuesChanged);

  SetPerformanceMode(PerformanceMode::kOptimal);
  CheckPerformanceModeOverride();
  EXPECT_EQ(GetPerformanceMode()->mode, PerformanceMode::kOptimal);
  EXPECT_TRUE(Engine().ValuesChanged);
  tuning.power_saving = 1;
  CheckPerformanceModeOverride();
  EXPECT_EQ(GetPerformanceMode()->mode, PerformanceMode::kCustomized);

  CachedSetup().performance_mode = PerformanceMode::kNormal;
  SnapshotPerformanceMode();
  CheckPerformanceModeOverride();
  EXPECT_EQ(GetPerformanceMode()->mode, PerformanceMode::kNormal);
}

TEST_F(TuningTest, ADiscardedModeIsNoHandChange) {
  EnterSetup();
  InitBoardFeatures();
  SetPerformanceMode(PerformanceMode::kOptimal);
  DiscardChanges(nullptr);
  CheckPerformanceModeOverride();
  EXPECT_EQ(GetPerformanceMode()->mode, PerformanceMode::kNormal);
}

TEST_F(TuningTest, FieldsThatTwoChannelsShareAreToldApart) {
  board_registers[BoardRegister::kReadoutPath] = 0x81;
  Mmio(0xF80C2048) = 1;
  Mmio(0xF80C110C) = 0xF6;
  Mmio(0xF80C22A0) = 0x0230'09A4;
  Mmio(0xF80C2228) = 0x0C0B;
  EXPECT_EQ(FindDramReadoutItem(2151), kChannelB);
  EXPECT_EQ(Readout(1993, kChannelA) + Readout(1993, kChannelB), "  420  560");
  EXPECT_EQ(Readout(2151, kChannelB), "   12");
  EXPECT_EQ(Mmio(0xF80C110C), 0xF1);
  EXPECT_EQ(Readout(2151, kChannelA), "   11");
  EXPECT_EQ(Readout(2104, kChannelA), "xxxxx");
  EXPECT_EQ(FindDramReadoutItem(2104), std::nullopt);
}

TEST_F(TuningTest, AnIndirectAccessThatNeverEndsGivesNoText) {
  board_registers[BoardRegister::kReadoutPath] = 1;
  Mmio(0xF80C2040) = 1;
  EXPECT_EQ(FindDramReadoutItem(2029), kChannelB);
  EXPECT_EQ(Readout(2029, kChannelA), "");
  EXPECT_LT(firmware.events.now(), Milliseconds(10));
}

TEST_F(TuningTest, TheTwoNewerPathsHaveTheirChannelsTheOtherWayRound) {
  Mmio(0xF80000BC) = 0x0011'0030;
  for (const auto& [path, index] : {std::pair{2, 0x150208}, {3, 0x50208}}) {
    board_registers[BoardRegister::kReadoutPath] = path;
    EXPECT_EQ(FindDramReadoutItem(1985), kChannelB);
    EXPECT_EQ(Readout(1985, kChannelA), "   17");
    EXPECT_EQ(Mmio(0xF80000B8), index);
  }
}

TEST_F(TuningTest, VoltagesNeedNoMemoryController) {
  VoltageSource source = {[](uint64_t* millivolts) EFIAPI {
    *millivolts = 1005;
    return EFI_SUCCESS;
  }};
  firmware.protocols.Provide(kSocSupply, &source);
  EXPECT_EQ(FindDramReadoutItem(1981), std::nullopt);
  EXPECT_EQ(FindDramReadoutItem(1840), kVoltage);
  EXPECT_EQ(Readout(1840, kVoltage), "1.005V");
  EXPECT_EQ(Readout(1814, kVoltage), "0.000V");
}

}  // namespace
}  // namespace orvo::test
