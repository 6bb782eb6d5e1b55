// The sign-on screen and the post-screen protocol, as another driver meets them.
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/logo/post_logo.h"
#include "core/passwords/password_encoding.h"
#include "core/post/sign_on.h"
#include "core/post/timed_message.h"
#include "platform/protocols/dialog_override.h"
#include "platform/runtime/image.h"
#include "platform/uefi/global_variables.h"
#include "tests/host/post/post_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

constexpr Pixel kBarGray{192, 192, 192};

class FakeOverride : public FakePart<FakeOverride> {
 public:
  FakeOverride() { Firmware().protocols.Provide(&protocol_); }

  std::vector<SharedData> shared;
  std::vector<SharedLanguage> languages;
  SharedFlags* flags = nullptr;
  EFI_STATUS share_status = EFI_SUCCESS;

 private:
  static EFI_STATUS EFIAPI ShareData(SharedData what, size_t, void* value, void* variable) {
    Current().shared.push_back(what);
    if (what == SharedData::kFlags) Current().flags = static_cast<SharedFlags*>(variable);
    if (what == SharedData::kLanguages) {
      const auto* list = static_cast<const SharedLanguage*>(value);
      Current().languages.assign(list, list + *static_cast<const size_t*>(variable));
    }
    return Current().share_status;
  }
  static EFI_STATUS EFIAPI Initialize(EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; }
  static PostState EFIAPI GetPostState() { return PostState::kBootMenu; }
  static EFI_STATUS EFIAPI Box(const char16_t*, const char16_t*, BoxType, uint8_t* button) {
    *button = 2;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI InfoBox(const char16_t*, const char16_t*, size_t seconds, EFI_EVENT*) {
    return seconds == 20 ? EFI_TIMEOUT : EFI_INVALID_PARAMETER;
  }

  DialogOverrideProtocol protocol_ = {.DisplayMessageBox = Box,
                                      .GetPostState = GetPostState,
                                      .DisplayInfoBox = InfoBox,
                                      .Initialize = Initialize,
                                      .ShareData = ShareData};
};

class PostScreenTest : public PostTest {
 protected:
  PostScreenTest() {
    firmware.volume.AddRawFile(kPostLogoFile, SolidBmp(100, 100, kRed));
    firmware.volume.AddRawFile(kSmallLogoFile, SolidBmp(50, 39, kGreen));
  }

  uint8_t Ask() {
    uint8_t button = kNoButtonChosen;
    EXPECT_EQ(service().DisplayMessageBox(u"Title", u"Question", BoxType::kYesNo, &button),
              EFI_SUCCESS);
    return button;
  }
};

size_t g_password_checks;

// A board's handler, which draws without asking for a copy of the screen first.
bool ScribblingPasswordCheck() {
  ++g_password_checks;
  BlankScreen();
  SetClosestGraphicsMode({640, 480});
  return true;
}

TEST_F(PostScreenTest, ThePasswordIsAskedForOnceInWhateverOrderTheConsolesArrive) {
  static constexpr HookEntry kHooks[] = {kOn<HOOK_CHECK_POST_PASSWORD, ScribblingPasswordCheck>};
  const std::array protocols = {EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, ConsoleControlProtocol::kGuid,
                                EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid,
                                EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid};
  constexpr size_t kInput = 3;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* const input = System().ConIn;
  std::array<size_t, 4> order = {0, 1, 2, kInput};
  do {
    firmware.Restart();
    for (const EFI_GUID& protocol : protocols) firmware.protocols.Withhold(protocol);
    System().ConIn = nullptr;
    Start();
    BindHookTable(kHooks);
    g_password_checks = 0;
    for (const size_t which : order) {
      // The platform may name the input in the system table only after it has installed it.
      firmware.protocols.Deliver(protocols[which]);
      if (which == kInput) System().ConIn = input;
    }
    // A flow that HandlePostEnd gives up at once.
    WriteBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
    Engine().EnterSetupRequested = true;
    service().HandlePostEnd();
    ASSERT_EQ(g_password_checks, 1) << testing::PrintToString(order);
  } while (std::ranges::next_permutation(order).found);
  EXPECT_EQ(Where(kRed), (PixelRect{462, 243, {100, 100}}));
}

TEST_F(PostScreenTest, TheScreenIsCopiedOnlyForAPasswordPromptAndIsAsItWasAfterIt) {
  const auto reads_of_the_screen = [this] {
    return std::ranges::count(firmware.screen.blts(), EfiBltVideoToBltBuffer,
                              &FakeScreen::BltCall::operation);
  };
  Start();
  EXPECT_EQ(reads_of_the_screen(), 0);
  const std::vector<Pixel> logo_screen(firmware.screen.pixels().begin(),
                                       firmware.screen.pixels().end());

  firmware.Restart();
  firmware.screen.ClearBlts();
  const Buffer guest = DuplicateEncodedPassword(u"guest", sizeof(StoredPassword));
  CopyBytes(WritableBytesOf(record.user), guest.view());
  // The text console draws the box, which the fake screen does not show: this stands for it.
  const auto draw_box = [] { FillRect({100, 100, {824, 568}}, kGreen); };
  firmware.keyboard.WhenWaiting({draw_box});
  firmware.keyboard.TypeWhenWaiting(u"guest\r");
  Start();
  EXPECT_EQ(Engine().AccessLevel, Access::kAdministrator);
  EXPECT_EQ(reads_of_the_screen(), 1);
  EXPECT_TRUE(std::ranges::equal(firmware.screen.pixels(), logo_screen));
}

TEST_F(PostScreenTest, AProtocolThatCannotBePublishedFailsTheEntryAndLeavesNothing) {
  firmware.faults.FailAlways(Service::kInstallProtocol, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(StartEngine(), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(firmware.events.live_events(), 0);
}

TEST_F(PostScreenTest, MessagesAppearBelowTheSmallLogoWhenTheLargeOneGoes) {
  Start();
  EXPECT_EQ(service().DisplayPostMessage(u"Memory OK"), EFI_SUCCESS);
  EXPECT_EQ(service().DisplayPostMessageEx(u"lost", PostMessageMode{0}), EFI_UNSUPPORTED);
  EXPECT_EQ(firmware.console.transcript(), "");

  EXPECT_EQ(service().SwitchToPostScreen(), EFI_SUCCESS);
  EXPECT_EQ(service().GetPostState(), PostState::kTextScreen);
  EXPECT_EQ(Where(kRed), PixelRect{});
  EXPECT_EQ(Where(kGreen), (PixelRect{192, 146, {50, 39}}));
  EXPECT_EQ(firmware.console.Row(3), "Memory OK");
  EXPECT_EQ(firmware.console.transcript(), "Memory OK") << "blanks would cover the small logo";
  EXPECT_EQ(service().SwitchToPostScreen(), EFI_UNSUPPORTED);

  RedrawPostScreen();
  EXPECT_EQ(firmware.console.Row(3), "Memory OK");

  EXPECT_EQ(service().SetCursorPosition(80, 0), EFI_UNSUPPORTED);
  service().SetCursorPosition(5, 24);
  service().SetPostMessageAttribute(EFI_YELLOW);
  service().DisplayPostMessage(u"!");
  EXPECT_EQ(firmware.console.At(5, 24).attribute, EFI_YELLOW);
  size_t column = 0;
  size_t row = 0;
  service().GetCursorPosition(&column, &row);
  EXPECT_EQ(row, 24);
}

TEST_F(PostScreenTest, TheProgressBarShowsWithTheLogoAndStopsAtItsEnd) {
  firmware.protocols.Withhold(ConsoleControlProtocol::kGuid);
  Start();
  EXPECT_EQ(service().StepProgressBar(), EFI_UNSUPPORTED);
  EXPECT_EQ(service().InitProgressBar(10, 20, 250, 9, 0), EFI_INVALID_PARAMETER);
  service().InitProgressBar(10, 20, 250, 9, 100);
  for (int step = 0; step < 4; ++step) service().StepProgressBar();
  EXPECT_EQ(Where(kBarGray), PixelRect{});

  firmware.protocols.Deliver(ConsoleControlProtocol::kGuid);
  EXPECT_EQ(Where(kBarGray), (PixelRect{10, 20, {200, 9}}));
  // The four steps so far, two pixels each, inside the border.
  EXPECT_EQ(firmware.screen.At(17, 24), kBarGray);
  EXPECT_EQ(firmware.screen.At(18, 24), Pixel{});
  for (int step = 4; step < 98; ++step) service().StepProgressBar();
  EXPECT_EQ(firmware.screen.At(205, 24), kBarGray);
  EXPECT_EQ(firmware.screen.At(206, 24), Pixel{});
  for (int step = 98; step < 120; ++step) service().StepProgressBar();
  EXPECT_EQ(Where(kBarGray), (PixelRect{10, 20, {200, 9}}));
}

TEST_F(PostScreenTest, AMessageBoxLeavesTheTextScreenAsItFoundIt) {
  record.logo = LogoMode::kOff;
  Start();
  firmware.keyboard.WhenWaiting({Key(SCAN_ESC)});
  const PixelRect small_logo = Where(kGreen);
  EXPECT_EQ(Ask(), 1);
  EXPECT_EQ(Where(kGreen), small_logo);
  service().DisplayPostMessage(u"On");
  EXPECT_EQ(firmware.console.Row(3), "On");
  EXPECT_EQ(service().DisplayPopupMenu(nullptr, 0, 0, nullptr, 0, nullptr), EFI_NOT_READY);
}

// A loop around a message would spin if the message did not wait.
TEST_F(PostScreenTest, ATimedMessageWaitsItsTimeOrForAKeyWhateverTheFirmwareRefuses) {
  Start();
  const auto shown_for = [this](std::optional<uint64_t> key_after) {
    if (key_after) firmware.keyboard.PressAfter(*key_after, Key(u' '));
    const uint64_t start = firmware.events.now();
    ShowTimedMessage(Text::kStartFailedTitle, Worded(Text::kSetupCannotStart));
    EXPECT_EQ(firmware.keyboard.unread(), 0);
    return (firmware.events.now() - start) / Milliseconds(100);
  };
  for (const Service refused : {Service::kOther, Service::kCreateEvent, Service::kWaitForEvent}) {
    firmware.faults.FailAlways(refused, EFI_OUT_OF_RESOURCES);
    // In tenths of a second; a poll lets some time pass besides its stall.
    EXPECT_NEAR(shown_for(std::nullopt), 50, 5) << static_cast<int>(refused);
    EXPECT_NEAR(shown_for(Seconds(2)), 20, 2) << static_cast<int>(refused);
    firmware.faults.Clear();
  }
}

TEST_F(PostScreenTest, AnOverrideTakesTheDialogsAndSharesTheEnginesState) {
  using enum SharedData;
  Start();
  firmware.keyboard.WhenWaiting({Key(SCAN_ESC)});
  FakeOverride other;
  EXPECT_EQ(Ask(), 2);
  EXPECT_THAT(other.shared, ElementsAre(kHiiHandle, kLanguages, kGraphicsOutput, kPostState,
                                        kLogoEnabled, kFlags, kSpareBootOption, kSpareDriverOption,
                                        kBootGraphicsTable, kBootGraphicsTableKey));
  EXPECT_EQ(service().DisplayInfoBox(u"", u"", 20, nullptr), EFI_TIMEOUT);
  EXPECT_EQ(service().GetPostState(), PostState::kLogoScreen);

  *other.flags = {.SetupForced = true, .OverrideKeepsPostState = true};
  EXPECT_TRUE(Engine().SetupForced);
  EXPECT_EQ(service().GetPostState(), PostState::kBootMenu);

  other.share_status = EFI_ABORTED;
  EXPECT_EQ(Ask(), 1);
}

TEST_F(PostScreenTest, AnOverrideReadsTheNameOfEachLanguageInEveryLanguage) {
  constexpr std::array kCodes = {"en-US", "de-DE"};
  firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime, BytesOf("en-US;de-DE"));
  Start();
  FakeOverride other;
  Ask();
  ASSERT_EQ(other.languages.size(), kCodes.size());
  for (size_t language = 0; language < kCodes.size(); ++language) {
    const SharedLanguage& shared = other.languages[language];
    EXPECT_STREQ(shared.code, kCodes[language]);
    for (const char* reader : kCodes) {
      EXPECT_EQ(firmware.hii.String(Engine().OwnHiiHandle, shared.display_name_id, reader),
                shared.display_name);
    }
  }
}

}  // namespace
}  // namespace orvo::test
