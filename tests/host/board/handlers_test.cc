#include "board/hooks/post_handlers.h"
#include "board/hooks/setup_handlers.h"
#include "core/boot/commit.h"
#include "core/logo/post_logo.h"
#include "platform/protocols/board_item_control.h"
#include "platform/protocols/board_notices.h"
#include "platform/protocols/default_orders.h"
#include "platform/protocols/security_state.h"
#include "platform/uefi/event.h"
#include "tests/host/board/board_test.h"
#include "tests/host/post/post_test.h"

namespace orvo::test {
namespace {

using enum CsmMode;

struct CsmCase {
  CsmMode request;
  bool secure_boot;
  bool forced;
  CsmMode state;
};

class CsmTest : public BoardTest, public testing::WithParamInterface<CsmCase> {};

TEST_P(CsmTest, TheFirstSaveWorksTheStateOut) {
  const auto [request, secure_boot, forced, state] = GetParam();
  firmware.variables.Set(kSetupVariable, kStoredRuntime,
                         SetupVariable{.csm_request = request, .csm_state = kDisabled});
  firmware.variables.Set(kSecureBootSetup, kStoredBootOnly, uint32_t{secure_boot});
  firmware.variables.Set(kDefaultBootOrder, kStoredBootOnly, uint16_t{1});
  if (forced) firmware.variables.Set(kForceCsmEnable, kVolatileBootOnly, uint8_t{0});
  EnterSetup();

  CommitChangedVariables();
  const SetupVariable stored = *firmware.variables.Get<SetupVariable>(kSetupVariable);
  EXPECT_EQ(stored.csm_state, state);
  EXPECT_EQ(ToBytes(BytesOf(stored).subspan(429, 5)),
            request == kAuto ? Bytes({0, 5, 5, 2, 5}) : Bytes(5));
  EXPECT_EQ(firmware.variables.Has(kDefaultBootOrder), state == kDisabled);

  CachedSetup().csm_request = state == kEnabled ? kDisabled : kEnabled;
  CommitChangedVariables();
  EXPECT_EQ(CachedSetup().csm_state, state);
  EXPECT_EQ(firmware.variables.Get<uint32_t>(kSetupUpdateCount), 2);
}

INSTANTIATE_TEST_SUITE_P(Requests, CsmTest,
                         testing::Values(CsmCase{kAuto, false, false, kEnabled},
                                         CsmCase{kAuto, true, false, kDisabled},
                                         CsmCase{kAuto, true, true, kEnabled},
                                         CsmCase{kEnabled, true, false, kEnabled},
                                         CsmCase{kDisabled, false, true, kDisabled}));

TEST_F(BoardTest, EachOfTheTwoModelsHasItsSettingsCopiedOnce) {
  EnterSetup();
  for (const auto& [signature, copies] : {std::pair(0x800F11u, 1), {0x810F10, 1}, {0x660F51, 0}}) {
    firmware.hardware.cpuid_leaves[kExtendedSignatureLeaf] = {signature, 0x20000000};
    const size_t logged = firmware.log.text().size();
    LoadCpuSetupVariableModel00h();
    LoadCpuSetupVariableModel10h();
    EXPECT_EQ(firmware.log.text().substr(logged), copies ? "Processor settings: 16 bytes\n" : "");
  }
}

using PostHandlerTest = PostTest;

TEST_F(PostHandlerTest, ThePromptsPictureIsBlankedOnlyWhenTheSwitchesSaySo) {
  firmware.screen.SetModes({{3840, 400}}, 0);
  firmware.volume.AddRawFile(kHighResPromptFile, SolidBmp(40, 20, kGreen));
  Start();
  EXPECT_NE(Where(kGreen), PixelRect{});
  for (const uint8_t keep : {1, 0}) {
    firmware.variables.Set(kBoardItemControlVariable, kStoredBootOnly,
                           BoardItemControl{.keep_post_prompt = keep});
    CallHook(HOOK_DRAW_POST_LOGO);
    EXPECT_EQ(Where(kGreen) != PixelRect{}, keep);
  }
  EXPECT_THAT(firmware.font.drawn(), testing::IsEmpty());
}

TEST_F(PostHandlerTest, AResetRequestIsClearedBeforeItIsCarriedOut) {
  ResetRequestProtocol request = {1, EfiResetWarm};
  firmware.protocols.Provide(&request);
  EXPECT_EQ(firmware.machine.RunUntilReset(HandlePendingResetRequest), EfiResetWarm);
  EXPECT_EQ(firmware.machine.RunUntilReset(HandlePendingResetRequest), std::nullopt);
}

TEST_F(PostHandlerTest, ConsoleReadyWaitsForTheKeyboard) {
  Start();
  bool ready = false;
  Event listener;
  listener.CreateInGroup(CONSOLE_READY_GROUP_GUID, TPL_CALLBACK, SetFlagCallback, &ready);
  auto* keyboard = std::exchange(System().ConIn, nullptr);
  CallHook(HOOK_POST_SCREEN_REDRAWN);
  SignalProtocolEvent(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid);
  EXPECT_FALSE(ready);

  System().ConIn = keyboard;
  for (const bool is_first : {true, false}) {
    SignalProtocolEvent(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid);
    EXPECT_EQ(std::exchange(ready, false), is_first);
  }
}

}  // namespace
}  // namespace orvo::test
