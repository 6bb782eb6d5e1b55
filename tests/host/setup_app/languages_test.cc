// Every page and dialog of the graphical setup in every language: each text is translated and can
// be read whole. The screens are saved as LANGUAGE_PAGE.png, for a person to look at.

#include <set>

#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "core/variables/variable_cache.h"
#include "forms/questions/templates.h"
#include "platform/protocols/board_item_control.h"
#include "platform/protocols/network_stack_variable.h"
#include "platform/protocols/setup_variable.h"
#include "refboard/profile/user_profile.h"
#include "resources/settings.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/changes/change_pages.h"
#include "setup_app/dialogs/action_table.h"
#include "setup_app/internet/connection_page.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/start/boot_pages.h"
#include "setup_app/start/start_page.h"
#include "setup_app/tree/session_state.h"
#include "tests/host/setup_app/spoilt_profiles.h"
#include "tests/host/setup_app/told.forms.h"
#include "tests/host/setup_app/update_server.h"
#include "tests/host/update/update_rig.h"
#include "tests/support/boot_devices.h"
#include "tests/support/fake_drive.h"
#include "tests/support/fake_network.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/setup_test.h"
#include "tests/support/text_fit.h"

namespace orvo::test {
namespace {

namespace form = refboard::board_forms::form;
namespace offset = refboard::board_forms::offset;
namespace text = refboard::board_forms::text;
namespace variable = refboard::board_forms::variable;

// Places on the screen that are clicked directly, as what is there cannot be found by a fixed text
// in every language.
constexpr Point kClock{80, 60};
constexpr Point kLanguageButton{250, 60};
// The pointer is parked here so that it does not bring up a tooltip over the page being looked at.
constexpr Point kNowhere{1020, 2};

// Settings with which the forms show the rows that they hide at first.
constexpr struct {
  VariableIndex variable;
  size_t offset;
  uint8_t value;
} kRevealingSettings[] = {
    {variable::kTuning, offset::kTuningOverclockTuner, 1},
    {variable::kVoltages, offset::kVoltagesCoreMode, 2},
    {variable::kVoltages, offset::kVoltagesSocMode, 1},
    {variable::kPower, offset::kPowerWakeOnAlarm, 1},
    {variable::kPci, offset::kPciAbove4g, 1},
    {variable::kNetwork, offset::kNetworkEnabled, 1},
    {variable::kFans, offset::kFansCpuControlMode, 2},
    {variable::kFans, offset::kFansCpuProfile, 3},
    {variable::kSetup, offset::kSetupFastBoot, 1},
    {variable::kSetup, offset::kSetupPostReport, 1},
    {variable::kSetup, offset::kSetupCsmRequest, 1},
};

// Runs each test once per language code. Look is the usual step: it lets the screen settle,
// reports the texts that do not fit or are still English, and saves a picture. The failures do not
// stop the test, so one run shows the faults of all the screens it reaches.
class LanguagesTest : public SetupTest, public testing::WithParamInterface<std::string> {
 protected:
  // The language is chosen in the running setup, so that what does not follow it is found too.
  void SetUp() override {
    // The base class has to set up the firmware before anything is stored in it, and the boot
    // options, the file on the stick and the profile support have to be there before the setup is
    // entered.
    SetupTest::SetUp();
    firmware.variables.Set(kBoardItemControlVariable, kStoredBootOnly,
                           BoardItemControl{.boot_menu_key = 1, .internet_update = 1});
    SetBootOption(1);
    SetBootOption(2);
    SetOrder(kBootOrder, {1, 2});
    stick.files[u"\\new.CAP"] = update.file;
    refboard::StartUserProfile();
    EnterSetup();

    Click(kLanguageButton);
    // Down is pressed once for each language ahead of the wanted one, which relies on the list
    // opening at its first row. The check of the current language below catches a miss.
    for (size_t row = 0; Languages().at(row).code != GetParam(); ++row) Press(SCAN_DOWN);
    Press(u'\r');
    MoveTo(kNowhere);
    ASSERT_EQ(CurrentLanguage(), GetParam());
    // This has to come after the switch, since it compares the English strings with those of the
    // current language.
    CollectEnglishOnly();
  }

  // The strings of the board's forms live in a package of their own, which is found through the
  // main form.
  static EFI_HII_HANDLE BoardPackage() { return FindSetupPage(form::kMain)->hii_handle; }
  static std::u16string BoardText(EFI_STRING_ID id) { return TextOf(BoardPackage(), id); }

  void Check(const std::string& screen) {
    Settle();
    Report(screen);
  }

  // Also while the setup works, and its loop does not turn.
  void Report(const std::string& screen) {
    std::vector<std::string> faults = FindTextFaults(root());
    for (const std::u16string& shown : Texts()) {
      if (english_only_.contains(shown)) faults.push_back("not translated: " + ToUtf8(shown));
    }
    for (const std::string& fault : faults) {
      // A fault that shows on many screens is reported once, with the first screen on which it was
      // met.
      if (reported_.insert(fault).second) ADD_FAILURE() << screen << ": " << fault;
    }
  }

  void Look(const std::string& screen) {
    Check(screen);
    SaveScreen(GetParam() + "_" + screen);
  }

  // At what has just been opened, which is then closed.
  void LookAndLeave(const std::string& screen) {
    Look(screen);
    Press(SCAN_ESC);
    Settle();
  }

  void Open(ScanCode key, const std::string& screen) {
    Press(key);
    LookAndLeave(screen);
  }

  // Each row with its help line and its list of options.
  void WalkForm(const PageRecord& page) {
    const std::string screen = "form_" + std::to_string(page.form_id);
    // A page that cannot be switched to is passed over, or the rows of the page before it would be
    // walked again under the wrong name.
    SwitchAdvancedTab(page.number);
    if (ShownPageNumber() != page.number) return;
    Look(screen);
    const std::u16string first_row = FocusedText();
    // The walk ends when Down leads to a row that has been seen, whether the focus wraps around or
    // stays on the last row.
    for (std::set<CViewNode*> seen; seen.insert(focus()).second; Press(SCAN_DOWN)) {
      Check(screen);
      const PageNode* node = FindNodeByView(*Session().last_shown_page, focus());
      // Only combo boxes open a list on Enter. On other rows it could start an edit or an action,
      // so they are skipped.
      if (node == nullptr || node->layout != LayoutType::kComboBox) continue;
      Press(u'\r');
      Check(screen);
      Press(SCAN_ESC);
    }
    Press(SCAN_END);
    Settle();
    // A focused row reads as its prompt, " | " and its value, and the prompt is what is looked
    // for. Without a separator the whole text is used. If the first row has scrolled out of sight,
    // the end of the form gets a picture of its own.
    if (!Shows(first_row.substr(0, first_row.find(u" | ")))) Look(screen + "_end");
  }

  // At a box that shows this text, which a click on the button then closes.
  void LookAtBox(const std::string& screen, Text shown, Text button) {
    EXPECT_TRUE(Shows(TextOf(shown))) << screen;
    Look(screen);
    ClickText(TextOf(button));
  }

  FakeDrive stick{{kAcpiNode, kPciNode, kUsbNode}};
  UpdateRig update;
  FakeNetwork network;

 private:
  // The English texts that no string of this language reads like.
  void CollectEnglishOnly() {
    constexpr EFI_STRING_ID kHighestId = 4000;
    std::set<std::u16string> translated;
    // The names of the languages are put in first, as they are shown in their own spelling
    // whatever language is chosen.
    for (const Language& language : Languages()) translated.insert(language.display_name);
    for (const EFI_HII_HANDLE package : {OwnPackage(), BoardPackage()}) {
      // Ids may have gaps, so a missing one is skipped and the search goes on to the highest id.
      for (EFI_STRING_ID id = 1; id <= kHighestId; ++id) {
        const std::optional<std::u16string> english = StringById(package, id, kEnglish);
        if (!english) continue;
        english_only_.insert(*english);
        translated.insert(TextOf(package, id));
      }
    }
    // A text that reads the same in both languages, or that serves as a translation elsewhere,
    // cannot be told from a translated one and is dropped. In English each text is its own
    // translation, so the set ends up empty and only the faults of fit remain.
    for (const std::u16string& text : translated) english_only_.erase(text);
  }

  std::set<std::u16string> english_only_;
  std::set<std::string> reported_;
};

TEST_P(LanguagesTest, TheForms) {
  for (const auto& setting : kRevealingSettings) {
    // The bytes are changed in the edited values directly, without going through the rows. They
    // differ from the saved ones, so F10 at the end has changes to list.
    Caches().edited[setting.variable].bytes()[setting.offset] = setting.value;
  }
  for (const PageRecord& page : Tables().pages) {
    if (IsSetupPage(&page)) WalkForm(page);
  }
  Open(SCAN_F10, "changes");
}

TEST_P(LanguagesTest, TheDialogsOfAdvancedMode) {
  Open(SCAN_F1, "keys");
  Open(SCAN_F4, "lighting");
  Open(SCAN_F12, "screenshot");
  Click(kClock);
  LookAndLeave("clock");
  Click(kLanguageButton);
  LookAndLeave("languages");
  OpenLastModifiedPage();
  LookAndLeave("last_modified");
  for (const Text button : {Text::kFavoritesButton, Text::kFanControlButton, Text::kSearchButton,
                            Text::kLightingButton, Text::kHotKeysButton, Text::kFaqButton}) {
    const CViewNode* view = FindText(TextOf(button));
    // A button that is not on the screen is left out, as there is nothing to point at.
    if (view != nullptr) MoveTo(CenterOf(*view));
    Check("tooltips");
  }
  MoveTo(kNowhere);
  // Seven days in a row bring up the name of each weekday. The wait gives the clock a second to
  // follow the new date.
  for (uint8_t day = 1; day <= 7; ++day) {
    EFI_TIME now{.Year = 2024, .Month = 1, .Day = day};
    Runtime().SetTime(&now);
    Wait(1000);
    Check("weekdays");
  }

  using enum SetupAction;
  for (const SetupAction action :
       {kSaveAndExit, kExitWithoutSaving, kSaveValues, kLoadPreviousValues, kLoadDefaults,
        kSaveUserDefaults, kRestoreUserDefaults, kSaveAndReset, kResetWithoutSaving}) {
    // ESC answers each question without carrying the action out, so the next one starts from the
    // same state.
    RunSetupAction(action);
    LookAndLeave("action_" + std::to_string(static_cast<int>(action)));
  }

  OpenForm(BoardText(text::kMain), {BoardText(text::kSecurity)});
  ClickText(BoardText(text::kUserPassword));
  Look("password");
  // A single letter is given as the password and again to confirm it, which gets the refusal
  // looked at next.
  Type(u"a\ra\r\r");
  Look("password_refused");
}

TEST_P(LanguagesTest, TheOtherPages) {
  Open(SCAN_F3, "favorites");
  Press(SCAN_F9);
  Look("search");
  Type(u"volt\r");
  LookAndLeave("search_results");
  Press(SCAN_F6);
  ClickText(TextOf(Text::kFanManual));
  LookAndLeave("fans");
  Press(SCAN_F7);
  // This page is not closed: the boot menu is opened from it.
  Look("vy_mode");
  Open(SCAN_F8, "boot_menu");
  OpenStartPage();
  Look("start");
  // The handlers of the buttons are called directly, so no position or text has to be known for
  // them.
  OnStartBootPriorityButton();
  Look("boot_order");
  OnStartBootButton();
  Look("boot_devices");
}

TEST_P(LanguagesTest, TheLinesAndNoticesOfSaveAndExit) {
  constexpr VariableName kLayoutOrder{u"FPLayoutOrder",
                                      Guid("4DB88A62-6721-47A0-9082-280B00323594")};
  OpenStartPage();
  ClickText(TextOf(Text::kStartSetup));
  // The order was stored as 1, 2 and is turned around, so the first row of the change list must
  // read from Boot0001 to Boot0002.
  ASSERT_EQ(ReplaceCachedVariable(var::kBootOrder, ElementBytes(Numbers{2, 1})), EFI_SUCCESS);
  // Just the order of the tiles cannot be written. The save has to report this and still end in
  // the reset.
  firmware.variables.Protect(kLayoutOrder);
  Press(SCAN_F10);
  const std::u16string place = NumberedPrompt(BoardText(text::kBootOptionRow), 1);
  EXPECT_TRUE(Shows(place + u" [Boot0001]->[Boot0002]"));
  Look("save_boot_order");
  ClickText(TextOf(Text::kOk));
  LookAtBox("tile_order_not_saved", Text::kTileOrderNotSaved, Text::kOk);
  EXPECT_TRUE(WasReset());
}

// A driver's forms that came after the entry, whose driver has been told of a change.
TEST_P(LanguagesTest, TheNoticeOfChangesThatAreNotListed) {
  firmware.hii.Add(told_forms::kPackageList);
  Settle();
  // The forms were added while the setup was running, so the question is looked up first, and its
  // page tells which tab to switch to.
  const ControlRecord* told = FindControl(u"Power Save");
  ASSERT_NE(told, nullptr);
  SwitchAdvancedTab(Tables().pages[told->page].number);
  Choose(u"Power Save");
  Press(SCAN_F10);
  // The changes made through this driver cannot be listed line by line, so a notice has to stand
  // for them.
  EXPECT_TRUE(Shows(TextOf(Text::kUnlistedChanges)));
  Look("save_unlisted");
}

TEST_P(LanguagesTest, TheProfileAndUpdateUtilities) {
  OpenForm(BoardText(text::kTools), {BoardText(text::kUserProfile)});
  Look("profiles");
  Open(SCAN_F2, "profile_name");
  // Leaving the profile page asks a question first, which is the box that gets looked at.
  Press(SCAN_ESC);
  Look("profiles_leave");
  ClickText(TextOf(Text::kYes));

  Press(SCAN_HOME);
  Choose(BoardText(text::kBiosUpdate));
  Look("update_method");
  // The first click chooses the method and the second opens it.
  ClickText(TextOf(Text::kUpdateViaStorage));
  ClickText(TextOf(Text::kUpdateViaStorage));
  Look("update");
  ClickText(u"new.CAP");
  // How many questions come before the one about flashing is left open: each is looked at and
  // answered with yes until that one is shown.
  for (int question = 1; !Shows(TextOf(Text::kFlashQuestion)); ++question) {
    Look("update_question_" + std::to_string(question));
    ClickText(TextOf(Text::kYes));
  }
  LookAndLeave("update_image");

  for (const Text type : {Text::kPppoeTitle, Text::kFixedIpTitle}) {
    OpenConnectionPage();
    Look("connection_type");
    ClickText(TextOf(type));
    ClickText(TextOf(type));
    Look("connection_" + std::to_string(StringId(type)));
  }
  // The panels are shown with made-up results, so no network is needed here.
  ShowLatestFilePanel(u"KR7-B900-PRO2-ORVO-4207.CAP");
  Look("latest_file");
  ShowResultPanel(Text::kConnectionFailed, Text::kServerFailedText);
  Look("connection_failed");
}

// The boxes that a flash shows while it works, and when it has failed or succeeded.
TEST_P(LanguagesTest, TheBoxesOfAnUpdate) {
  bool flashing_seen = false;
  // The flash calls this with the amount of work done, and the picture is taken at the half.
  // Report is used since waiting for the screen to settle would need the setup's loop. Returning
  // true lets the flash go on.
  const auto flash_work = [&](uint32_t done) {
    // The box is only painted now: nothing else runs until the flash is over.
    if (done == update.carried.kWork / 2) {
      Report("flashing");
      SaveScreen(GetParam() + "_flashing");
      flashing_seen = true;
    }
    return true;
  };
  OpenForm(BoardText(text::kTools), {BoardText(text::kBiosUpdate)});
  ClickText(TextOf(Text::kUpdateViaStorage));
  ClickText(TextOf(Text::kUpdateViaStorage));
  const auto answer_yes = [this](Text until) {
    while (!Shows(TextOf(until))) {
      Check("update");
      ClickText(TextOf(Text::kYes));
    }
  };

  bool reading_seen = false;
  stick.on_read = [&] {
    // The file is read in several calls, and the box is looked at during the first one alone.
    if (std::exchange(reading_seen, true)) return;
    Report("reading");
    SaveScreen(GetParam() + "_reading");
  };
  // A drive that hands out one byte less than the file has makes the reading fail. The limit is
  // lifted again below, before the flashes.
  stick.longest_read = update.file.size() - 1;
  ClickText(u"new.CAP");
  answer_yes(Text::kFlashReadingFailed);
  EXPECT_TRUE(reading_seen);
  Look("reading_failed");
  ClickText(TextOf(Text::kOk));
  stick.longest_read = SIZE_MAX;

  // The last yes starts the flash, and the click returns when it is over, so the result is on the
  // screen after this.
  const auto flash = [&] {
    ClickText(u"new.CAP");
    answer_yes(Text::kFlashQuestion);
    Check("update");
    ClickText(TextOf(Text::kYes));
  };
  // Returning false from the half on breaks the flash off, which leads to the box about an
  // incomplete flash. The flash that follows has to work all the same.
  update.carried.on_work = [](uint32_t done) {
    return done < FakeFlash<FlashKind::kCarried>::kWork / 2;
  };
  flash();
  ASSERT_TRUE(Shows(TextOf(Text::kFlashLeftIncomplete)));
  Look("flash_failed");
  ClickText(TextOf(Text::kOk));

  update.carried.on_work = flash_work;
  flash();
  EXPECT_TRUE(flashing_seen);
  ASSERT_TRUE(Shows(TextOf(Text::kFlashSucceeded)));
  Look("flashed");
}

// The boxes of an update over the Internet, from the question whether to enable the network to the
// image that has been downloaded, and each way in which that can end short of it.
TEST_P(LanguagesTest, TheBoxesOfADownload) {
  FakeVariables& variables = firmware.variables;
  SetupVariable setup = *variables.Get<SetupVariable>(kSetupVariable);
  // With the ROM policy already at UEFI, the stack's byte alone decides whether the question is
  // asked.
  setup.csm_network = OptionRomPolicy::kUefi;
  variables.Set(kSetupVariable, variables.Attributes(kSetupVariable), setup);
  const auto store_stack = [&variables](uint8_t enabled) {
    variables.Set(kNetworkStackVariable, variables.Attributes(kNetworkStackVariable),
                  NetworkStackVariable{enabled, {}});
  };
  OpenForm(BoardText(text::kTools), {BoardText(text::kBiosUpdate)});
  Press(SCAN_ESC);
  store_stack(0);
  ClickText(TextOf(Text::kInternetOffline));
  LookAtBox("network_question", Text::kEnableNetworkQuestion, Text::kNo);
  ClickText(TextOf(Text::kInternetOffline));
  // The next write fails, so agreeing to enable the network ends in the failure notice instead of
  // a reset.
  firmware.faults.FailNext(Service::kSetVariable, EFI_DEVICE_ERROR);
  ClickText(TextOf(Text::kYes));
  LookAtBox("network_not_enabled", Text::kEnableNetworkFailed, Text::kOk);
  store_stack(1);

  // Over a link that is up the index is fetched at once.
  network.on_query = AnswerQuery;
  // Queues the index and the file and then gets to the download from wherever the utility stands:
  // at the types after a result, at the online choice once the link is up, or at the offline
  // choice before that. DHCP takes two clicks, one to choose it and one to go on.
  const auto connect = [this](std::string_view version, std::string file) {
    network.segments = {ResponseOf(IndexOf(version)), std::move(file)};
    // A result's OK leads back to the choice of the connection type.
    if (!Shows(TextOf(Text::kDhcp))) {
      if (Shows(TextOf(Text::kInternetOnline))) return ClickText(TextOf(Text::kInternetOnline));
      ClickText(TextOf(Text::kInternetOffline));
    }
    ClickText(TextOf(Text::kDhcp));
    ClickText(TextOf(Text::kDhcp));
  };
  // An index that names the running version offers nothing newer, so no file has to be queued.
  const std::string running =
      std::string(settings::kBiosVersionHigh) + std::string(settings::kBiosVersionLow);
  connect(running, {});
  LookAtBox("up_to_date", Text::kUpToDate, Text::kWizardOk);

  const std::string archive = ArchiveOf(update.file);
  // Half of the archive arrives and the server keeps the connection open, so the download neither
  // finishes nor fails at once and its box can be looked at.
  network.server_closes = false;
  connect("9999", ResponseOf(archive, archive.size() / 2));
  Check("latest_file");
  // Either line is in sight only until the next box is painted, so it is shown here.
  for (const Text reason : {Text::kConnecting, Text::kDownloading}) {
    ShowWaiting(reason);
    Look("waiting_" + std::to_string(StringId(reason)));
  }
  ClickText(TextOf(Text::kWizardOk));
  // The setup turns on while the download waits for the rest, until it gives up.
  EXPECT_TRUE(Shows(TextOf(Text::kDownloadBoxText)));
  Look("downloading");
  // Waits second by second for the setup to give up, for a minute at most, so that a download that
  // hangs fails the test instead of blocking it.
  for (int second = 0; second < 60 && Shows(TextOf(Text::kDownloadBoxText)); ++second) Wait(1000);
  LookAtBox("download_failed", Text::kConnectionFailed, Text::kWizardOk);
  network.server_closes = true;

  connect("9999", ResponseOf(ArchiveOf(Bytes(update.file.size(), 'x'))));
  ClickText(TextOf(Text::kWizardOk));
  LookAtBox("download_not_a_bios", Text::kFlashNotABios, Text::kOk);

  // The image is good but the stick has no room, so the notice about the copy comes first and the
  // offer to flash follows it.
  stick.capacity = 0;
  connect("9999", ResponseOf(archive));
  ClickText(TextOf(Text::kWizardOk));
  LookAtBox("download_not_copied", Text::kDownloadCopyFailed, Text::kOk);
  LookAtBox("downloaded", Text::kDownloadSucceeded, Text::kNo);
}

// The boxes of the profile page, each after what a user does to see it.
TEST_P(LanguagesTest, TheBoxesOfTheProfilePage) {
  const auto save_as = [this](std::u16string_view name, uint32_t modifiers) {
    // F2 saves a profile, and with the control key held it saves a listing instead, each with a
    // question of its own.
    KeyData key = Key(SCAN_F2);
    key.shift_state |= modifiers;
    Press(key);
    Look(modifiers == 0 ? "profile_save_question" : "listing_save_question");
    Type(name);
    Press(u'\r');
  };
  // As long as a name can be, for the longest path in a box.
  constexpr std::u16string_view kName = u"quiet-and-cool-night";
  OpenForm(BoardText(text::kTools), {BoardText(text::kUserProfile)});
  // The usual capacity is kept to be put back after the save that has to fail for lack of room.
  const size_t roomy = stick.capacity;
  const struct {
    std::u16string_view name;
    uint32_t modifiers;
    size_t capacity;
    Text shown;
  } saves[] = {
      {kName, 0, roomy, Text::kProfileSaved},
      {kName, EFI_LEFT_CONTROL_PRESSED, roomy, Text::kProfileSaved},
      {u"..\\p", 0, roomy, Text::kFileNameRefused},
      {u"q", 0, 0, Text::kProfileSaveFailed},
  };
  for (const auto& [name, modifiers, capacity, shown] : saves) {
    stick.capacity = capacity;
    save_as(name, modifiers);
    LookAtBox("profile_box_" + std::to_string(StringId(shown)), shown, Text::kOk);
  }
  stick.capacity = roomy;

  const std::u16string profile = std::u16string(kName) + u".CMO";
  // A reference into the stick's files: assigning to it changes what the next load reads.
  Bytes& file = stick.files.at(u"\\" + profile);
  std::vector<SpoiltProfile> loads = SpoiltProfiles(file);
  // The spoilt contents and the good ones are gathered before the loop overwrites the file. The
  // good profile comes last and has to load after the failures.
  loads.push_back({file, Text::kProfileLoaded});
  for (const auto& [bytes, shown] : loads) {
    file = bytes;
    ClickText(profile);
    Look("profile_load_question");
    ClickText(TextOf(Text::kYes));
    LookAtBox("profile_box_" + std::to_string(StringId(shown)), shown, Text::kOk);
  }

  // The stick is pulled out.
  stick.is_broken = true;
  save_as(u"q", 0);
  LookAtBox("profile_box_" + std::to_string(StringId(Text::kDriveNotSupported)),
            Text::kDriveNotSupported, Text::kOk);
  Press(SCAN_ESC);
  ClickText(TextOf(Text::kYes));
  // The focus is back on the row that opened the page, so Enter tries to open it again, which
  // fails without a working drive.
  Press(u'\r');
  LookAtBox("profile_launch_failed", Text::kProfileLaunchFailed, Text::kOk);
}

INSTANTIATE_TEST_SUITE_P(, LanguagesTest,
                         testing::Values("en-US", "fr-FR", "de-DE", "es-ES", "ru-RU", "ja-JP",
                                         "ko-KR", "zh-Hans", "zh-Hant"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // The names of parameterized tests may not hold a hyphen, so zh-Hans
                           // becomes zhHans. The pictures keep the code as it is.
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace orvo::test
