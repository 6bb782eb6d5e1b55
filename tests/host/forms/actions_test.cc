/*
 * These tests run the setup's actions, such as saving, discarding, loading defaults and leaving,
 * on the forms of a sample driver and of the reference board. A test edits questions by their
 * prompts, runs an action, and then compares the cached values with the fake firmware's variables
 * and the sample driver's log. Reading that log with SampleLog() also empties it, so a bare call
 * drops what earlier steps left there. Message boxes are collected in `boxes`, and flags such as
 * DefaultsLoadedFlag are shared through Engine().
 */
#include "core/boot/commit.h"
#include "core/boot/enumeration.h"
#include "core/defaults/defaults_caches.h"
#include "core/defaults/user_defaults.h"
#include "core/engine/engine_state.h"
#include "core/strings/hii_protocols.h"
#include "core/variables/question_values.h"
#include "forms/actions/form_actions.h"
#include "forms/actions/setup_actions.h"
#include "platform/protocols/boot_manager.h"
#include "platform/protocols/default_orders.h"
#include "platform/protocols/defaults_images.h"
#include "platform/protocols/password_record.h"
#include "platform/uefi/global_variables.h"
#include "refboard/forms/board.forms.h"
#include "tests/host/forms/forms_test.h"
#include "tests/support/boot_devices.h"
#include "tests/support/forms/extra.forms.h"

namespace orvo::test {
namespace {

namespace board = refboard::board_forms;

class ActionsTest : public FormsTest {
 protected:
  // The constructor runs before SetUp(), so these variables are in place by the time the engine
  // starts there.
  ActionsTest() {
    firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime, "en-US;fr-FR");
    firmware.variables.Set(kPlatformLang, kStoredRuntime, "en-US");
    firmware.variables.Set(kStdDefaults, kStoredRuntime, ByteView(board::kStandardDefaults));
  }

  // The password is set only now, or the engine's start would ask for it.
  void SetUp() override {
    FormsTest::SetUp();
    firmware.variables.Set(kSetupEngineVariable, kStoredBootOnly, PasswordRecord{.user = {u'U'}});
    Publish(board::kPackageList);
    // Drops what opening the forms has logged, so that a test sees the calls of its own steps.
    SampleLog();
  }

  // The value written is an index into the platform's language codes: 1 is the second of
  // "en-US;fr-FR". What CachedLanguage() then reads back is the code as text, "fr-FR".
  static void ChooseFrench() { WriteCachedValue(var::kLanguage, 0, BytesOf(uint16_t{1})); }
  static std::string CachedLanguage() { return TextInField<char>(CachedBytes(var::kLanguage)); }
  static PasswordRecord Passwords() { return *ReadCachedValue<PasswordRecord>(var::kPasswords); }
};

TEST_F(ActionsTest, ASaveRoutesEachChangedVariableOnceAndNoOther) {
  // Brings the stored state level with the cache first; without it the save that should do nothing
  // could still find something to route.
  CommitChangedVariables();
  SampleLog();
  EXPECT_TRUE(SaveChangedVariables(nullptr));
  EXPECT_THAT(SampleLog(), IsEmpty());

  // Mode and Floor lie in one variable, so their two edits make one route. Owner goes as the hex
  // digits of its characters, J as 004A and o as 006F. Scratch is edited as well but must not show
  // up in the log.
  Set(u"Mode", 2);
  Set(u"Floor", 3);
  Set(u"Scratch", 1);
  Type(u"Owner", u"Jo");
  EXPECT_TRUE(SaveChangedVariables(nullptr));
  EXPECT_THAT(SampleLog(), ElementsAre("route SampleSaved", "route Owner=004A006F"));

  Set(u"Mode", 1);
  // From here on a write of this variable fails, which must reach the user as a message box as
  // well as the caller as false.
  firmware.variables.Protect(kSampleSaved);
  EXPECT_FALSE(SaveChangedVariables(nullptr));
  EXPECT_THAT(boxes, ElementsAre(testing::HasSubstr("Not all settings could be saved")));
}

TEST_F(ActionsTest, ADriverWithoutStorageFailsASaveOnlyWhenAnEditIsLost) {
  Publish(extra_forms::kPackageList);
  EXPECT_EQ(Value(u"Speed"), 9);
  EXPECT_TRUE(SaveChangedVariables(nullptr));
  // Until now there was nothing to store for Speed, and the save passed. This edit has nowhere to
  // go, so the next save has to report it.
  Set(u"Speed", 4);
  EXPECT_FALSE(SaveChangedVariables(nullptr));
}

TEST_F(ActionsTest, DiscardingBringsBackTheStoredValuesAndTheLanguage) {
  // Floor has a stored 0 to return to. Address has none and takes its default, 0x1F.
  Set(u"Floor", 3);
  Set(u"Address", 4);
  ChooseFrench();
  Engine().DefaultsLoadedFlag = true;

  EXPECT_EQ(DiscardChanges(), EFI_SUCCESS);
  // The second is in a variable that does not exist yet.
  EXPECT_EQ(std::tuple(Value(u"Floor"), Value(u"Address")), std::tuple(0, 0x1F));
  EXPECT_EQ(TextInField<char>(firmware.variables.Value(kPlatformLang)), "en-US");
  EXPECT_FALSE(Engine().DefaultsLoadedFlag);
  // Installing this protocol is how others are told of the discard, so it must happen once, not
  // once per variable.
  EXPECT_EQ(firmware.protocols.installs(CHANGES_DISCARDED_GUID), 1);
  EXPECT_THAT(SampleLog(), testing::Contains("RETRIEVE quiet 0"));
}

TEST_F(ActionsTest, DefaultsCoverWholeValuesButNoPasswordNorTheLanguage) {
  Set(u"Fast Boot", 1);
  Set(u"Level", 8);
  // An ordered list of 16-bit entries, here 3, 1, 2. The default order 1, 2, 3 reads below as one
  // little-endian number, 0x0003'0002'0001.
  Edit(Control(u"Ports"), Bytes{3, 0, 1, 0, 2, 0});
  Type(u"Label", u"12345678");
  Type(u"Secret", u"s");
  WriteCachedValue(var::kPasswords, 0, BytesOf(PasswordRecord{.administrator = {u'A'}}));
  ChooseFrench();

  LoadDefaults(Caches().standard_defaults);
  EXPECT_EQ(std::tuple(Value(u"Fast Boot"), Value(u"Level"), Value(u"Ports"), Value(u"Secret")),
            std::tuple(0, 3, 0x0003'0002'0001, u's'));
  // Four UTF-16 characters make eight bytes, as many as Value() returns of a text, so "samp" is
  // compared as one 64-bit number.
  EXPECT_EQ(Value(u"Label"), ByteReader(ElementBytes(std::u16string(u"samp"))).U64());
  // The user password is empty because the record written above has only an administrator's, not
  // because of the defaults. That the A is still there shows that loading them left the passwords
  // alone.
  EXPECT_EQ(std::tuple(Passwords().user[0], Passwords().administrator[0], Passwords().logo),
            std::tuple(0, u'A', LogoMode::kOwnSize));
  EXPECT_EQ(CachedLanguage(), "fr-FR");
  EXPECT_TRUE(Engine().DefaultsLoadedFlag);
  EXPECT_EQ(firmware.protocols.installs(DEFAULTS_LOADED_GUID), 1);
}

TEST_F(ActionsTest, DefaultOrdersReplaceTheCachedOnesAndLoseNoOption) {
  const FakeLegacyBios bios({BBS_CDROM, BBS_HARDDISK, BBS_HARDDISK});
  SetLegacyOption(1, BBS_CDROM);
  SetLegacyOption(2, BBS_HARDDISK);
  SetBootOption(3);
  SetOrder(kBootOrder, {1, 2, 3});
  SetLegacyGroups({{BBS_CDROM, {0}}, {BBS_HARDDISK, {2, 1}}});
  EnumerateLoadOptions();
  // Opening the forms again brings back the stored orders. So the second call starts from {2, 1}
  // for the hard disks and not from the {1, 2} that the first one left in the cache.
  const auto load_with = [this](const std::vector<LegacyDevOrderGroup>& groups) {
    firmware.variables.Set(kDefaultLegacyDevOrder, kStoredBootOnly,
                           ByteView(LegacyGroupsBytes(groups)));
    OpenForms();
    LoadDefaults(Caches().standard_defaults);
    return GroupEntries(CachedBytes(var::kLegacyDevOrder));
  };
  SetOrder(kDefaultBootOrder, {3, 1});

  using Groups = std::vector<Numbers>;
  // The groups keep their cached places, CD-ROM first, though the default lists the hard disks
  // first; just the order within a group is taken over. In the boot order, option 2 is missing
  // from the default {3, 1} and is put at the end.
  EXPECT_EQ(load_with({{BBS_HARDDISK, {1, 2}}, {BBS_CDROM, {0}}}), (Groups{{0}, {1, 2}}));
  EXPECT_EQ(ArrayFrom<uint16_t>(CachedBytes(var::kBootOrder)), (Numbers{3, 1, 2}));
  // Defaults from when there were other devices.
  EXPECT_EQ(load_with({{BBS_HARDDISK, {1, 2}}}), (Groups{{0}, {2, 1}}));
}

TEST_F(ActionsTest, TheManufacturingDefaultsHaveTheirOwnValuesAndImageButNoOrders) {
  const ControlRecord& enabled = Control(u"Enabled");
  const ControlRecord& address = Control(u"Address");
  // Reads two defaults straight from a cache of defaults, by variable and offset, without loading
  // them into the questions.
  const auto defaults_in = [&](const VariableCache& cache) {
    const ByteView value = cache[enabled.variable].view();
    return std::tuple(int{value[enabled.value_offset]},
                      ByteReader(value, address.value_offset).U32());
  };
  SetOrder(kDefaultBootOrder, {2});
  SetOrder(kDefaultDriverOrder, {4, 3});

  ASSERT_EQ(LoadDefaultBootOrders(), EFI_SUCCESS);
  // No question of the sample has a manufacturing default of its own.
  EXPECT_EQ(defaults_in(Caches().manufacturing_defaults), std::tuple(0, 0));
  EXPECT_EQ(defaults_in(Caches().standard_defaults), std::tuple(1, 0x1F));
  // The orders set above are found in the standard defaults alone; the manufacturing ones have no
  // entry for them.
  for (const VariableIndex order : {var::kBootOrder, var::kLegacyDevOrder, var::kDriverOrder}) {
    EXPECT_FALSE(Caches().manufacturing_defaults[order]) << order;
  }
  EXPECT_EQ(ArrayFrom<uint16_t>(Caches().standard_defaults[var::kBootOrder].view()), Numbers{2});
  EXPECT_EQ(ArrayFrom<uint16_t>(Caches().standard_defaults[var::kDriverOrder].view()),
            (Numbers{4, 3}));

  // The sample's standard image serves as the manufacturing one here, so the same call that gave 0
  // and 0 before must now give 1 and 0x1F.
  firmware.variables.Set(kMfgDefaults, kStoredRuntime, ByteView(sample_forms::kStandardDefaults));
  ASSERT_EQ(LoadDefaultBootOrders(), EFI_SUCCESS);
  EXPECT_EQ(defaults_in(Caches().manufacturing_defaults), std::tuple(1, 0x1F));
}

TEST_F(ActionsTest, LeavingAsksFirstAndForgetsOnlyAResetThatWasNotSaved) {
  const KeyData yes = Key(u'\r');
  // One key for each question, in order: ESC declines the first exit, and the three others agree
  // to the save and to the two later exits.
  firmware.keyboard.WhenWaiting({Key(SCAN_ESC), yes, yes, yes});
  Set(u"Floor", 3);
  EXPECT_FALSE(ExitWithoutSaving());
  EXPECT_TRUE(SaveChanges());

  Set(u"Floor", 4);
  EXPECT_TRUE(ExitWithoutSaving());
  EXPECT_EQ(Value(u"Floor"), 3);
  // The exit that had an edit of Floor to throw away leaves the flag up. The next one, with no
  // edit left, takes it down.
  EXPECT_TRUE(Engine().DefaultsLoadedFlag);
  EXPECT_TRUE(ExitWithoutSaving());
  EXPECT_FALSE(Engine().DefaultsLoadedFlag);
}

TEST_F(ActionsTest, DefaultsFromControlsCoverOnlyWhatDriversKeep) {
  // A 5 tells the two cases apart later: where the control supplied a default it is replaced, as
  // in Floor, and where it did not the current value is still there, as in Mirror and Address.
  for (const char16_t* prompt : {u"Floor", u"Mirror", u"Address"}) Set(prompt, 5);
  CommitChangedVariables();
  FreeVariableSnapshot();
  VariableCache cache;
  ASSERT_EQ(FillDefaultsFromControls(cache, DefaultKind::kStandard), EFI_SUCCESS);
  const auto filled = [&cache](const ControlRecord& control) {
    return cache[control.variable].view()[control.value_offset];
  };
  EXPECT_EQ(filled(Control(u"Floor")), 0);
  EXPECT_EQ(filled(Control(u"Mirror")), 5);
  EXPECT_EQ(filled(Control(u"Address")), 5);
}

TEST_F(ActionsTest, AShortOrMissingDefaultIsSkipped) {
  // The vector ends with the variable that holds Mode, and that entry has just three bytes. Mode
  // takes the 2 at its start. Limit does not fit wholly into them and keeps 100, and Address has
  // no entry at all.
  VariableCache defaults(Control(u"Mode").variable + 1);
  defaults.back() = Buffer::CopyOf(Bytes{2, 0, 1});
  LoadDefaults(defaults);
  EXPECT_EQ(std::tuple(Value(u"Mode"), Value(u"Limit"), Value(u"Address")),
            std::tuple(2, 100, 0x1F));
}

TEST_F(ActionsTest, UserDefaultsFindTheirVariablesAgainAndHoldNoPassword) {
  EXPECT_EQ(RestoreUserDefaults(), EFI_NOT_FOUND);
  sample->AddExtraForms();
  OpenForms();
  Set(u"Fast Boot", 1);
  Set(u"Speed", 4);
  Type(u"Secret", u"hunter");
  ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);
  // A copy, because the loop at the end puts shortened pieces of it into the same variable.
  const Bytes list = ToBytes(CachedBytes(var::kUserDefaults));
  EXPECT_EQ(ToHex(list).find(ToHex(ElementBytes(std::u16string(u"hunter")))), std::u16string::npos);

  // Without the formset before it, the extra one has another place in the variable list.
  const VariableIndex place = Control(u"Speed").variable;
  // Replaces the sample's forms with an empty package, which moves the variables behind it.
  // Restoring by position in the list would then put Speed's 4 into another variable or nowhere.
  Hii().database->UpdatePackageList(
      Hii().database, sample->forms(),
      MakePackageList({}, {MakePackage(EFI_HII_PACKAGE_FORMS, Bytes{0, 0})}).data());
  OpenForms();
  ASSERT_NE(Control(u"Speed").variable, place);
  EXPECT_EQ(RestoreUserDefaults(), EFI_SUCCESS);
  EXPECT_EQ(std::tuple(Value(u"Fast Boot"), Value(u"Speed"), Passwords().user[0]),
            std::tuple(1, 4, u'U'));

  // A list that is cut short is refused as a whole.
  Set(u"Fast Boot", 0);
  Set(u"Speed", 5);
  // The whole list would bring back 1 and 4. Finding 0 and 5 after each size shows that nothing is
  // applied before the list has been checked to its end, even when just the last byte is missing.
  for (const size_t size : {list.size() - 1, size_t{50}, size_t{2}}) {
    ReplaceCachedVariable(var::kUserDefaults, ByteView(list).first(size));
    EXPECT_EQ(RestoreUserDefaults(), EFI_VOLUME_CORRUPTED);
    EXPECT_EQ(std::tuple(Value(u"Fast Boot"), Value(u"Speed")), std::tuple(0, 5));
  }
}

}  // namespace
}  // namespace orvo::test
