// The end of POST, judged by the course that a boot takes: which options run, and when setup does.
#include "platform/protocols/post_end.h"

#include <set>

#include "core/boot/launch.h"
#include "core/boot/load_options.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/passwords/password_encoding.h"
#include "core/post/boot_flow_table.h"
#include "core/post/hot_keys.h"
#include "core/post/setup_pages.h"
#include "core/seams/forms_engine.h"
#include "core/seams/graphical_setup.h"
#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "core/variables/variable_storage.h"
#include "platform/protocols/engine_service.h"
#include "platform/protocols/fast_path_boot.h"
#include "tests/host/post/post_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Course = std::vector<std::string>;

constexpr uint32_t kWithControl = 1 << 9;
constexpr uint32_t kOneKey = 1u << 30;

struct PowerOff {};

StoredPassword Encoded(std::u16string_view text) {
  return ByteReader(DuplicateEncodedPassword(text, sizeof(StoredPassword)).view())
      .Read<StoredPassword>();
}

// Ends a boot at the third poll of the keys.
size_t g_key_polls;
void CountKeyPoll() {
  if (++g_key_polls == 3) throw PowerOff();
}

// Ends a boot at the start of its fourth round, or of so many as are set.
size_t g_rounds;
size_t g_last_round = 4;
void CountRound() {
  if (++g_rounds == g_last_round) throw PowerOff();
}

// A serial terminal: ASCII and the lines and blocks of boxes.
bool ShownOnTerminal(char16_t character) {
  constexpr char16_t kLastAscii = 0x7E;
  constexpr char16_t kFirstBoxDrawing = 0x2500;
  constexpr char16_t kLastBlockElement = 0x259F;
  return character <= kLastAscii ||
         (character >= kFirstBoxDrawing && character <= kLastBlockElement);
}

bool IsBoxEdge(char16_t character) { return character >= 0x2500 && character <= 0x257F; }

// Options 1, 2 and 3, whose programs all return. A boot is cut off after so many stations.
class PostEndTest : public PostTest, public GraphicalSetup, public FakePart<PostEndTest> {
 protected:
  PostEndTest() {
    for (const uint16_t number : {1, 2, 3}) AddOption(number);
    variables.Set(kBootOrder, kStoredRuntime, std::array<uint16_t, 3>{2, 1, 3});
    firmware.protocols.Provide(&fast_path_);
  }

  // Both passwords are set, the user's was given at the sign-on, and a boot flow demands setup.
  void DemandSetupOfTheUser() {
    record.user = Encoded(u"guest");
    record.administrator = Encoded(u"boss");
    firmware.protocols.Withhold(ConsoleControlProtocol::kGuid);
    PowerOn();
    Engine().AccessLevel = Access::kUser;
    WriteBootFlow(BOOT_FLOW_PAGE_F00C);
  }

  void PowerOn(std::optional<uint16_t> prompt_seconds = 0) {
    firmware.Restart();
    Start();
    Seam<GraphicalSetup>::Connect(*this);
    if (prompt_seconds) WriteVariableByIndex(var::kPromptTimeout, BytesOf(*prompt_seconds));
  }

  Course Run(size_t stations = 1) {
    course_.clear();
    stations_ = stations;
    const uint64_t start = firmware.events.now();
    try {
      result = service().HandlePostEnd();
    } catch (const PowerOff&) {
    }
    seconds = (firmware.events.now() - start + Milliseconds(100)) / Seconds(1);
    return course_;
  }

  void AddOption(uint16_t number, uint32_t attributes = LOAD_OPTION_ACTIVE) {
    const DevicePath path = *AppendFilePathNode(nullptr, NumberedVariableName(u"\\os", number));
    const std::u16string name = NumberedVariableName(u"Boot", number);
    const VariableName variable{name.c_str(), EFI_GLOBAL_VARIABLE};
    if (!variables.Has(variable)) {
      firmware.images.Add(path.view(), [this, number] { return Reach(std::to_string(number)); });
    }
    variables.Set(variable, kStoredRuntime, LoadOptionBytes({attributes, name, path}));
  }

  // Control and F9 for option 3.
  Bytes HotKey() {
    const Bytes option = variables.Value({u"Boot0003", EFI_GLOBAL_VARIABLE});
    uint32_t crc = 0;
    Boot().CalculateCrc32(option.data(), option.size(), &crc);
    return ByteWriter().U32(kOneKey | kWithControl).U32(crc).U16(3).U16(SCAN_F9).U16(0).Take();
  }
  void SetHotKey(ByteView value) {
    variables.Set({u"Key0001", EFI_GLOBAL_VARIABLE}, kStoredRuntime, value);
  }

  EFI_STATUS Reach(std::string station) {
    course_.push_back(std::move(station));
    if (course_.size() == stations_) throw PowerOff();
    return exit_status;
  }

  EFI_STATUS EnterGraphicalSetup() override {
    EXPECT_EQ(service().DisplayPostMessage(u"not now"), EFI_UNSUPPORTED);
    if (in_setup) std::exchange(in_setup, nullptr)();
    const EFI_STATUS status = Reach(Engine().PostState == PostState::kBootMenu ? "menu" : "setup");
    return setup_failure.value_or(status);
  }

  // Rounds of the boot sequence from now on, up to the last, at which the boot is cut off.
  void CountRounds(size_t last) {
    static constexpr HookEntry kHooks[] = {kOn<HOOK_PROCEED_TO_BOOT, CountRound>};
    BindHookTable(kHooks);
    g_rounds = 0;
    g_last_round = last;
  }

  // The columns at which the rows of the box on the console end; one column for a box that lines
  // up.
  std::set<size_t> BoxRightEdges() {
    std::set<size_t> edges;
    for (size_t row = 0; row < firmware.console.size().rows; ++row) {
      for (size_t column = firmware.console.size().columns; column-- > 0;) {
        if (!IsBoxEdge(firmware.console.At(column, row).character)) continue;
        edges.insert(column);
        break;
      }
    }
    return edges;
  }

  FakeVariables& variables = firmware.variables;
  std::function<void()> in_setup;
  EFI_STATUS exit_status = EFI_SUCCESS;
  // What setup returns, as it does where it has no display to be shown on.
  std::optional<EFI_STATUS> setup_failure;
  EFI_STATUS result = EFI_SUCCESS;
  uint64_t seconds = 0;

 private:
  static EFI_STATUS EFIAPI BootFast() { return Current().Reach("fast"); }

  FastPathBootProtocol fast_path_{BootFast};
  Course course_;
  size_t stations_ = 0;
};

TEST_F(PostEndTest, ThePromptLastsAsLongAsTheVariableSays) {
  PowerOn(std::nullopt);
  EXPECT_THAT(Run(), ElementsAre("2"));
  EXPECT_EQ(seconds, 10);
  EXPECT_THAT(ArrayFrom<uint16_t>(ReadVariableByIndex(var::kPromptTimeout).view()),
              ElementsAre(10));

  PowerOn(0);
  variables.ClearWrites();
  EXPECT_THAT(Run(), ElementsAre("2"));
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(variables.non_volatile_writes(), 0);

  PowerOn(0xFFFF);
  firmware.keyboard.PressAfter(Seconds(30), Key(SCAN_F2));
  EXPECT_THAT(Run(), ElementsAre("setup"));
  EXPECT_EQ(seconds, 30);
}

TEST_F(PostEndTest, AKeyCountsBeforeThePromptAndDuringIt) {
  const struct {
    std::vector<KeyData> keys;
    const char* station;
  } cases[] = {
      {{Key(SCAN_DELETE)}, "setup"},
      {{Key(SCAN_F2)}, "setup"},
      {{Key(u'.')}, "setup"},
      {{Key(SCAN_DELETE, EFI_LEFT_SHIFT_PRESSED)}, "2"},
      {{Key(SCAN_F8)}, "menu"},
      {{Key(u'x'), Key(SCAN_DELETE)}, "2"},
      {{Key(SCAN_F9, EFI_RIGHT_CONTROL_PRESSED)}, "3"},
      {{Key(SCAN_F9)}, "2"},
  };
  SetHotKey(HotKey());
  for (const auto& [keys, station] : cases) {
    for (const uint64_t delay : {Milliseconds(100), Milliseconds(1500)}) {
      PowerOn(1);
      for (const KeyData& key : keys) firmware.keyboard.PressAfter(delay, key);
      firmware.events.Advance(Seconds(1));
      EXPECT_THAT(Run(), ElementsAre(station)) << keys[0].scan_code << " after " << delay;
    }
  }
}

// Most boots see no key before the end of POST, which reads the Key#### variables anyway.
TEST_F(PostEndTest, TheHotKeysAreReadWhenAKeyIsFirstMatched) {
  SetHotKey(HotKey());
  PowerOn(1);
  firmware.events.Advance(Seconds(1));
  EXPECT_EQ(firmware.faults.calls(Service::kGetNextVariableName), 0);
  firmware.keyboard.Press(Key(SCAN_F9, EFI_RIGHT_CONTROL_PRESSED));
  firmware.events.Advance(Seconds(1));
  EXPECT_GT(firmware.faults.calls(Service::kGetNextVariableName), 0);
  EXPECT_THAT(Run(), ElementsAre("3"));
}

TEST_F(PostEndTest, OtherDriversLearnOfTheKeysAndTheMenuIsAnnouncedOnce) {
  PowerOn();
  auto& engine = *LocateProtocol<EngineServiceProtocol>();
  uint8_t setup = 0;
  BootFlow flow = BOOT_FLOW_NORMAL;
  for (const KeyData& key : {Key(SCAN_F8), Key(SCAN_F8), Key(u'\t')}) {
    Engine().BootFlowValue = BOOT_FLOW_NORMAL;
    firmware.keyboard.Press(key);
    EXPECT_EQ(engine.CheckKeys(&setup, &flow), key.character ? EFI_NOT_READY : EFI_SUCCESS);
  }
  EXPECT_EQ(firmware.console.Row(0), "Entering Boot Menu...");
  EXPECT_EQ(firmware.console.Row(1), "");
}

TEST_F(PostEndTest, AHotKeyThatIsCutShortOrStaleDoesNothing) {
  Bytes stale = HotKey();
  stale[4] ^= 1;
  Bytes cut = HotKey();
  cut.pop_back();
  for (const Bytes& value : {stale, cut}) {
    SetHotKey(value);
    PowerOn();
    firmware.keyboard.Press(Key(SCAN_F9, EFI_LEFT_CONTROL_PRESSED));
    EXPECT_THAT(Run(), ElementsAre("2"));
  }
}

TEST_F(PostEndTest, WhatAHotKeysProgramReturnsDoesNotLockTheSystemInSetup) {
  SetHotKey(HotKey());
  PowerOn();
  exit_status = EFI_UNSUPPORTED;
  firmware.keyboard.Press(Key(SCAN_F9, EFI_LEFT_CONTROL_PRESSED));
  EXPECT_THAT(Run(2), ElementsAre("3", "2"));
}

TEST_F(PostEndTest, WhatOtherDriversReturnDoesNotLockTheSystemInSetup) {
  struct Supplier {
    static EFI_STATUS EFIAPI Release() { return EFI_UNSUPPORTED; }
    static EFI_STATUS EFIAPI GetImage(size_t*, size_t*, const uint8_t** file, size_t* size) {
      *file = nullptr;
      *size = 0;
      return EFI_SUCCESS;
    }
  };
  BootFlowImageProtocol supplier{Supplier::Release, Supplier::GetImage};
  firmware.protocols.Provide(&supplier);
  const HotKeyHandler handlers[] = {[](const KeyData&) -> BootFlowCallback {
    return [](const BootFlowEntry&) { return EFI_UNSUPPORTED; };
  }};
  for (const BootFlow flow : {BOOT_FLOW_DRAW_IMAGE, BOOT_FLOW_HOT_KEY_HANDLER}) {
    PowerOn();
    ASSERT_TRUE(MatchHotKeyHandler(Key(SCAN_F5), handlers));
    WriteBootFlow(flow);
    EXPECT_THAT(Run(2), ElementsAre("2", "1")) << flow;
  }
}

TEST_F(PostEndTest, ABoardsHandlerClaimsAKeyForItsCallback) {
  const HotKeyHandler handlers[] = {[](const KeyData& key) -> BootFlowCallback {
    if (key.scan_code != SCAN_F5) return nullptr;
    return [](const BootFlowEntry&) { return EFI_NO_MEDIA; };
  }};
  PowerOn();
  EXPECT_FALSE(MatchHotKeyHandler(Key(SCAN_F4), handlers));
  EXPECT_TRUE(MatchHotKeyHandler(Key(SCAN_F5), handlers));
  WriteBootFlow(BOOT_FLOW_HOT_KEY_HANDLER);
  EXPECT_EQ(DispatchBootFlow(), EFI_NO_MEDIA);
}

TEST_F(PostEndTest, BootNextRunsOnceThenTheActiveOptionsThenSetup) {
  AddOption(1, 0);
  variables.Set(kBootNext, kStoredRuntime, uint16_t{3});
  PowerOn();
  EXPECT_THAT(Run(6), ElementsAre("3", "2", "3", "setup", "2", "3"));
  EXPECT_FALSE(variables.Has(kBootNext));

  variables.Set(kBootNext, kStoredRuntime, uint32_t{3});
  PowerOn();
  EXPECT_THAT(Run(), ElementsAre("2"));
  EXPECT_TRUE(variables.Has(kBootNext));
}

TEST_F(PostEndTest, EachStoredFlowTakesItsCourse) {
  const struct {
    BootFlow flow;
    BootFlow tpm_flow;
    std::optional<KeyData> key;
    Course course;
  } cases[] = {
      {BOOT_FLOW_ENTER_SETUP, {}, {}, {"setup", "2"}},
      {BOOT_FLOW_SETUP_REQUEST, {}, Key(SCAN_F8), {"setup"}},
      {BOOT_FLOW_BOOT_MENU, {}, {}, {"menu"}},
      {BOOT_FLOW_BOOT_MENU, BOOT_FLOW_ENTER_SETUP, {}, {"setup"}},
      {BOOT_FLOW_NO_SETUP, {}, Key(SCAN_DELETE), {"2", "1", "3", "2"}},
      {BOOT_FLOW_PAGE_40, {}, {}, {"2"}},
      {BOOT_FLOW_PAGE_F00C, {}, Key(SCAN_DELETE), {"setup", "setup", "setup"}},
      {BootFlow{0x77}, {}, {}, {"2", "1", "3", "setup"}},
  };
  for (const auto& [flow, tpm_flow, key, course] : cases) {
    PowerOn();
    WriteBootFlow(flow);
    variables.Set(kTpmBootFlowVariable, kVolatileBootOnly, tpm_flow);
    if (key) firmware.keyboard.Press(*key);
    EXPECT_EQ(Run(course.size()), course) << flow;
  }
}

TEST_F(PostEndTest, AnUpdateRequestOpensSetupOnTheMainPage) {
  variables.Set(kEnterVyUpdate, kStoredBootOnly, uint8_t{1});
  PowerOn(10);
  EXPECT_THAT(Run(), ElementsAre("setup"));
  EXPECT_EQ(ReadBootFlow(), BOOT_FLOW_FLASH_UPDATE);
  PageRecord& page = *GetPageByIndex(Engine().BootFlowStartPage.value());
  EXPECT_EQ(page.form_id, main_form::kMain);

  page.parent = 5;
  FilterSetupPages();
  EXPECT_EQ(page.parent, kMainPage);
}

TEST_F(PostEndTest, WithoutOptionsAFlowThatRetriesWaitsForAKey) {
  for (const uint16_t number : {1, 2, 3}) AddOption(number, 0);
  PowerOn();
  WriteBootFlow(BOOT_FLOW_NO_SETUP);
  firmware.keyboard.WhenWaiting({Key(u' '), Key(SCAN_DELETE)});
  EXPECT_THAT(Run(), ElementsAre("setup"));
  EXPECT_EQ(firmware.console.Row(2), "No option to boot to.");
}

TEST_F(PostEndTest, WithNoInputOrAFailingWaitTheRetriesStillWait) {
  static constexpr HookEntry kHooks[] = {kOn<HOOK_CHECK_POST_KEYS, CountKeyPoll>};
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* const input = System().ConIn;
  for (const uint16_t number : {1, 2, 3}) AddOption(number, 0);
  for (const bool has_input : {false, true}) {
    PowerOn();
    BindHookTable(kHooks);
    WriteBootFlow(BOOT_FLOW_NO_SETUP);
    if (has_input) {
      firmware.faults.FailAlways(Service::kWaitForEvent, EFI_UNSUPPORTED);
      for (const uint64_t time : {Seconds(1), Seconds(2)}) {
        firmware.keyboard.PressAfter(time, Key(u' '));
      }
    } else {
      System().ConIn = nullptr;
    }
    g_key_polls = 0;
    firmware.console.ClearTranscript();
    Run();
    System().ConIn = input;
    firmware.faults.Clear();
    // The prompt's poll, then two tries, each after a wait.
    EXPECT_GE(seconds, 2) << has_input;
    EXPECT_TRUE(firmware.console.Shows("No option to boot to.")) << has_input;
  }
}

TEST_F(PostEndTest, EachKeyAtTheMessageThatNothingBootsEndsOneWaitOnly) {
  record.user = {1};
  record.administrator = {2};
  for (const uint16_t number : {1, 2, 3}) AddOption(number, 0);
  firmware.protocols.Withhold(ConsoleControlProtocol::kGuid);
  PowerOn();
  CountRounds(4);
  Engine().AccessLevel = Access::kUser;
  firmware.keyboard.WhenWaiting({Key(u' ')});
  firmware.keyboard.PressAfter(Seconds(10), Key(u' '));
  firmware.keyboard.PressAfter(Seconds(20), Key(u' '));
  firmware.console.ClearTranscript();
  Run();
  EXPECT_EQ(seconds, 20);
  std::string_view said = firmware.console.transcript();
  size_t times = 0;
  for (size_t at = 0; (at = said.find("No option to boot to.", at)) != said.npos; ++at) ++times;
  EXPECT_EQ(times, 3);
}

TEST_F(PostEndTest, WhenNoOptionStartsTheUserIsToldWhyBeforeEachNewRound) {
  record.user = {1};
  record.administrator = {2};
  firmware.protocols.Withhold(ConsoleControlProtocol::kGuid);
  PowerOn();
  CountRounds(3);
  Engine().AccessLevel = Access::kUser;
  firmware.faults.FailAlways(Service::kLoadImage, EFI_NOT_FOUND);
  firmware.keyboard.WhenWaiting({[this] {
                                   EXPECT_TRUE(firmware.console.Shows("No option could boot"));
                                   EXPECT_TRUE(
                                       firmware.console.Shows("Boot0003 cannot start: not found."));
                                 },
                                 Key(u' '), Key(SCAN_DELETE)});
  EXPECT_THAT(Run(), IsEmpty());
  EXPECT_EQ(firmware.keyboard.unread(), 0);
}

TEST_F(PostEndTest, AHotKeyWhoseOptionCannotStartNamesIt) {
  SetHotKey(HotKey());
  PowerOn();
  firmware.faults.FailNext(Service::kLoadImage, EFI_NOT_FOUND);
  firmware.keyboard.Press(Key(SCAN_F9, EFI_LEFT_CONTROL_PRESSED));
  firmware.keyboard.WhenWaiting(
      {[this] { EXPECT_TRUE(firmware.console.Shows("Boot0003 cannot start: not found.")); },
       Key(u' ')});
  EXPECT_THAT(Run(), ElementsAre("2"));
  EXPECT_EQ(firmware.keyboard.unread(), 0);
}

// Setup and the boot menu are graphical, and fail without a display.
TEST_F(PostEndTest, WhenSetupCannotStartTheConsoleSaysWhatComesInstead) {
  const struct {
    BootFlow flow;
    std::optional<KeyData> key;
    bool bootable;
    const char* shown;
    Course course;
  } cases[] = {
      {BOOT_FLOW_NORMAL,
       Key(SCAN_DELETE),
       true,
       "Setup cannot be started. The system will",
       {"setup", "2"}},
      {BOOT_FLOW_NORMAL, Key(SCAN_F8), true, "The boot menu cannot be started.", {"menu", "2"}},
      {BOOT_FLOW_PAGE_F00C,
       Key(SCAN_DELETE),
       true,
       "Setup is needed to go on, and cannot be",
       {"setup", "setup"}},
      {BOOT_FLOW_NORMAL,
       std::nullopt,
       false,
       "No option could boot the system, and setup",
       {"setup", "setup"}},
  };
  for (const auto& [flow, key, bootable, shown, course] : cases) {
    for (const uint16_t number : {1, 2, 3}) AddOption(number, bootable ? LOAD_OPTION_ACTIVE : 0);
    PowerOn();
    setup_failure = EFI_NOT_FOUND;
    WriteBootFlow(flow);
    if (key) firmware.keyboard.Press(*key);
    firmware.keyboard.WhenWaiting({[this, text = shown] {
                                     EXPECT_TRUE(firmware.console.Shows(text))
                                         << firmware.console.Text();
                                   },
                                   Key(u' ')});
    EXPECT_EQ(Run(course.size()), course) << shown;
    EXPECT_EQ(firmware.keyboard.unread(), 0) << shown;
  }
}

TEST_F(PostEndTest, AConsoleThatCannotShowTheLanguageIsToldInEnglishInABoxThatLinesUp) {
  const struct {
    const char* language;
    bool terminal;
    const char* shown;
  } cases[] = {
      {"de-DE", true, "Setup cannot be started."},
      {"ja-JP", true, "Setup cannot be started."},
      {"ru-RU", true, "Setup cannot be started."},
      {"de-DE", false, "Das Setup lässt sich nicht öffnen."},
  };
  for (const auto& [language, terminal, shown] : cases) {
    PowerOn();
    SetCurrentLanguage(language);
    firmware.console.shows = terminal ? ShownOnTerminal : nullptr;
    setup_failure = EFI_NOT_FOUND;
    firmware.keyboard.Press(Key(SCAN_DELETE));
    firmware.keyboard.WhenWaiting({[this, text = shown] {
                                     EXPECT_TRUE(firmware.console.Shows(text));
                                     EXPECT_FALSE(firmware.console.Shows("?"));
                                     EXPECT_EQ(BoxRightEdges().size(), 1);
                                   },
                                   Key(u' ')});
    EXPECT_THAT(Run(2), ElementsAre("setup", "2")) << language;
  }
  // So is the line that says that nothing boots.
  for (const uint16_t number : {1, 2, 3}) AddOption(number, 0);
  PowerOn();
  SetCurrentLanguage("ru-RU");
  firmware.console.shows = ShownOnTerminal;
  Engine().AccessLevel = Access::kUser;
  firmware.console.ClearTranscript();
  EXPECT_THROW(Run(), Halted);
  EXPECT_THAT(firmware.console.transcript(), testing::StartsWith("No option to boot to."));
  firmware.console.shows = nullptr;
}

TEST_F(PostEndTest, ASetupThatAFlowDemandsAsksTheUserForThePasswordThatOpensIt) {
  DemandSetupOfTheUser();
  // DEL ends the prompt; the notice takes Enter, and the password box the user's and then the
  // administrator's password.
  std::vector<FakeKeyboard::Step> steps = {Key(SCAN_DELETE)};
  for (const char16_t typed : std::u16string_view(u"\rguest\r\rboss\r"))
    steps.push_back(Key(typed));
  firmware.keyboard.WhenWaiting(steps);
  EXPECT_THAT(Run(), ElementsAre("setup"));
  EXPECT_EQ(Engine().AccessLevel, Access::kAdministrator);
  EXPECT_EQ(firmware.keyboard.unread(), 0);
}

TEST_F(PostEndTest, WithoutAKeyADemandedSetupWaitsAndSaysWhy) {
  DemandSetupOfTheUser();
  firmware.keyboard.WhenWaiting({Key(SCAN_DELETE)});
  EXPECT_THROW(Run(), Halted);
  EXPECT_TRUE(firmware.console.Shows("administrator's password opens.")) << firmware.console.Text();
}

TEST_F(PostEndTest, TheUsersPasswordOpensNeitherSetupNorTheMenu) {
  record.user = {1};
  record.administrator = {2};
  for (const KeyData& key : {Key(SCAN_DELETE), Key(SCAN_F8)}) {
    firmware.protocols.Withhold(ConsoleControlProtocol::kGuid);
    PowerOn();
    Engine().AccessLevel = Access::kUser;
    firmware.keyboard.Press(key);
    EXPECT_THAT(Run(4), ElementsAre("2", "1", "3", "2"));
  }
}

TEST_F(PostEndTest, AUserWithNothingToBootIsToldSo) {
  for (const uint16_t number : {1, 2, 3}) AddOption(number, 0);
  PowerOn();
  Engine().AccessLevel = Access::kUser;
  EXPECT_THROW(Run(), Halted);
  EXPECT_TRUE(firmware.console.Shows("No option to boot to."));
}

TEST_F(PostEndTest, AQuickBootGivesWayToAFullOne) {
  const struct {
    const char* why;
    std::function<void()> arrange;
    Course quick;
    const char* full;
  } cases[] = {
      {"it fails", [] {}, {"fast"}, "2"},
      {"BootNext", [&] { variables.Set(kBootNext, kStoredRuntime, uint16_t{3}); }, {}, "3"},
      {"a key", [&] { firmware.keyboard.Press(Key(SCAN_DELETE)); }, {}, "setup"},
      {"a key that is still in the controller",
       [&] {
         firmware.hardware.registers[{RegisterSpace::kPort, 0x64}] = 1;
         firmware.keyboard.PressAfter(Milliseconds(700), Key(SCAN_DELETE));
       },
       {},
       "setup"},
  };
  for (const auto& [why, arrange, quick, full] : cases) {
    PowerOn(1);
    WriteBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
    arrange();
    EXPECT_EQ(Run(2), quick) << why;
    EXPECT_EQ(ReadBootFlow(), BOOT_FLOW_NORMAL) << why;
    EXPECT_THAT(Run(), ElementsAre(full)) << why;
  }
}

TEST_F(PostEndTest, SetupAfterAQuickBootKnowsEveryOption) {
  AddOption(2, 0);
  PowerOn();
  WriteBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
  EXPECT_THAT(Run(2), ElementsAre("fast", "setup"));
  EXPECT_EQ(firmware.protocols.installs(BEFORE_SHELL_GUID), 1);
  EXPECT_EQ(BootOptions().records.size(), 3);
}

TEST_F(PostEndTest, SetupAfterAQuickBootStartsTheOptionThatIsChosenThere) {
  AddOption(2, 0);
  PowerOn();
  WriteBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
  in_setup = [] { BootOptionByNumber(3); };
  EXPECT_THAT(Run(3), ElementsAre("fast", "3", "setup"));
}

TEST_F(PostEndTest, AProgramThatSetupHasStartedGetsNoSecondSetup) {
  PowerOn();
  firmware.keyboard.Press(Key(SCAN_DELETE));
  in_setup = [this] {
    EXPECT_EQ(service().HandlePostEnd(), EFI_UNSUPPORTED);
    EXPECT_TRUE(Engine().InSetup);
  };
  EXPECT_THAT(Run(2), ElementsAre("setup", "2"));
}

TEST_F(PostEndTest, ANestedCallOnlyRunsSetup) {
  PowerOn(10);
  Engine().PostEndNesting = 1;
  exit_status = EFI_ABORTED;
  EXPECT_THAT(Run(2), ElementsAre("setup"));
  EXPECT_EQ(result, EFI_ABORTED);

  Engine().AccessLevel = Access::kUser;
  EXPECT_THAT(Run(), IsEmpty());
  EXPECT_EQ(result, EFI_UNSUPPORTED);
  EXPECT_EQ(Engine().PostEndNesting, 1);
}

TEST_F(PostEndTest, ThePlatformsPolicyMayAskForSetupWhenItHasANotice) {
  struct StandIn {
    static EFI_STATUS EFIAPI Query(uint8_t*) { return PostEndPolicyProtocol::kEnterSetup; }
    static void EFIAPI Action() {}
    static EFI_STATUS EFIAPI Check(PostEndPolicyProtocol*) { return EFI_SUCCESS; }
  };
  PostEndPolicyProtocol policy{.Query = StandIn::Query, .Action = StandIn::Action};
  PostEndCheckProtocol check{StandIn::Check};
  firmware.protocols.Provide(&policy);
  firmware.protocols.Provide(&check);
  variables.Set(kCmosFailFlag, kStoredRuntime, CmosFailFlag{7, 1});
  for (const BootFlow flow : {BOOT_FLOW_FIRST_OPTION_ONLY, BOOT_FLOW_NO_SETUP}) {
    policy.has_notice = 1;
    PowerOn();
    WriteBootFlow(flow);
    EXPECT_THAT(Run(), ElementsAre(flow == BOOT_FLOW_NO_SETUP ? "setup" : "fast"));
  }
  EXPECT_THAT(variables.Value(kCmosFailFlag), ElementsAre(7, 0));
}

TEST_F(PostEndTest, AMissingPasswordRecordIsMadeFromTheDefaultsOfTheForms) {
  struct : FormsEngine {
    EFI_STATUS ParseAllForms() override { return EFI_SUCCESS; }
  } forms;
  PowerOn();
  Seam<FormsEngine>::Connect(forms);
  ControlRecord logo{.variable = var::kPasswords};
  logo.value_offset = offsetof(PasswordRecord, logo);
  logo.value_width = sizeof(LogoMode);
  logo.defaults.manufacturing = logo.defaults.standard = ToBytes(BytesOf(LogoMode::kScaled));
  Tables().pages.front().hii_handle = OwnPackage();
  Tables().pages.front().controls = {&logo};
  variables.Remove(kSetupEngineVariable);
  FreeVariableCache();
  EXPECT_THAT(Run(), ElementsAre("2"));
  EXPECT_EQ(variables.Get<PasswordRecord>(kSetupEngineVariable).value().logo, LogoMode::kScaled);
}

TEST_F(PostEndTest, ARecordThatIsThereIsNotMadeAnewWhateverItsSize) {
  const Bytes whole = ToBytes(BytesOf(record));
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken);
    const Bytes stored = broken ? whole : Bytes(whole.begin(), whole.end() - 1);
    PowerOn();
    variables.Set(kSetupEngineVariable, kStoredBootOnly, stored);
    if (broken) variables.Break(kSetupEngineVariable);
    FreeVariableCache();
    variables.ClearWrites();
    Run();
    EXPECT_EQ(variables.WritesTo(kSetupEngineVariable), 0);
    EXPECT_EQ(variables.Value(kSetupEngineVariable), stored);
  }
}

}  // namespace
}  // namespace orvo::test
