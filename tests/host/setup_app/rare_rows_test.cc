// The rows that a usual board does not have, or that only show on an unusual machine.

#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_strings.h"
#include "setup_app/rows/question_edits.h"
#include "setup_app/rows/question_row.h"
#include "tests/host/setup_app/rare_rows.forms.h"
#include "tests/support/boot_devices.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

namespace question = rare_rows_forms::question;
namespace text = rare_rows_forms::text;

constexpr VariableName kRare{u"Rare", rare_rows_forms::kFormsetGuid};
constexpr VariableName kLinkCount{u"Links", Guid("9A25E6F1-70BD-4C84-A3E9-58D1F4072B6C")};
constexpr VariableName kJumpCount{u"Jumps", Guid("4C0E9B7A-2D31-4F6E-9A58-B3E17D0C6F24")};
constexpr EFI_QUESTION_ID kRowsWanted = 0xFFFE;

// Counts in "Reading", refuses the year 2000 and the password "wrong", and notes what it is told.
class RareDriver : public FakePart<RareDriver> {
 public:
  RareDriver() {
    access_.Callback = Serve<&RareDriver::Callback>::Call;
    forms =
        Firmware().hii.Add(rare_rows_forms::kPackageList, Firmware().protocols.Provide(&access_));
  }

  EFI_HII_HANDLE forms;
  Numbers notices;
  std::vector<std::u16string> passwords;

 private:
  EFI_STATUS Callback(EFI_BROWSER_ACTION action, EFI_QUESTION_ID id, uint8_t /*type*/, void* value,
                      EFI_BROWSER_ACTION_REQUEST* /*request*/) {
    // A link is only ever asked whether it may be followed.
    if (action == EFI_BROWSER_ACTION_CHANGED || id == question::kJump) notices.push_back(id);
    if (action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
    const uint16_t first_word = *static_cast<uint16_t*>(value);
    if (id == question::kRead) {
      SetStringAllLanguages(forms, text::kReading, std::u16string(++readings_, u'*'));
    } else if (id == question::kCode || id == question::kUnstored) {
      if (passwords.emplace_back(TextOf(forms, first_word)) == u"wrong") return EFI_ACCESS_DENIED;
    }
    return id == question::kDay && first_word == 2000 ? EFI_ACCESS_DENIED : EFI_SUCCESS;
  }

  EFI_HII_CONFIG_ACCESS_PROTOCOL access_ = {};
  size_t readings_ = 0;
};

class RareRowsTest : public SetupTest {
 protected:
  RareRowsTest() {
    Bytes stored(32);
    CopyBytes(stored, Bytes{0xEE, 0xEE, 0xEE, 0xEE, /*marker=*/11});
    firmware.variables.Set(kRare, kStoredRuntime, ByteView(stored));
    firmware.variables.Set(kLinkCount, kStoredRuntime, uint16_t{0});
    firmware.variables.Set(kJumpCount, kStoredRuntime, uint16_t{0});
    StartDriver();
    // As a board's setup data would have it.
    const_cast<SetupDataBlob&>(BuildTimeData())
        .special_controls.push_back({.guid = kLinkCount.vendor,
                                     .flags = {.has_kind = 1, .notifies_driver = 1},
                                     .kind = SpecialKind::kNotifyDriver});
    const_cast<SetupDataBlob&>(BuildTimeData())
        .special_controls.push_back({.guid = kJumpCount.vendor,
                                     .flags = {.has_kind = 1},
                                     .kind = SpecialKind::kSetupAction});
  }

  void OpenRareRows() {
    EnterSetup();
    OpenForm(u"Advanced", {u"Rare Rows"});
  }

  void Submit(std::initializer_list<std::u16string_view> fields) {
    for (const std::u16string_view field : fields) {
      Type(field);
      Press(u'\r');
    }
    Press(u'\r');
  }

  RareDriver driver;
};

TEST_F(RareRowsTest, AHiddenActionKeepsTheRowAboveItFresh) {
  OpenRareRows();
  EXPECT_THAT(Texts(), testing::Not(Contains(u"Read")));
  Wait(2200);
  EXPECT_EQ(RowText(u"Reading"), u"Reading | **");
}

TEST_F(RareRowsTest, ADefaultReplacesAllOfAValueThatIsNoOption) {
  OpenRareRows();
  EXPECT_EQ(RowText(u"Wide"), u"Wide | Usual");
  EXPECT_EQ(NumberOf(*FindControl(u"Wide")), 0x20000);
}

TEST_F(RareRowsTest, ADateGoesToItsVariableUnlessRefusedAndATimeToTheClock) {
  OpenRareRows();
  const auto commit = [this](std::u16string_view prompt, const EFI_TIME& time) {
    OnQuestionActivated(*MapControlToWidget(*FindControl(prompt)), time);
    Settle();
  };
  commit(u"Day", {.Year = 2031, .Month = 2, .Day = 28});
  commit(u"Day", {.Year = 2000, .Month = 1, .Day = 1});
  EXPECT_EQ(RowText(u"Day"), u"Day | 02/28/2031");

  commit(u"Clock", {.Year = 1999, .Hour = 7, .Minute = 45});
  const EFI_TIME now = firmware.machine.time();
  EXPECT_EQ(std::tuple(now.Year, now.Hour, now.Minute), std::tuple(2024, 7, 45));
  EXPECT_THAT(driver.notices, testing::Not(Contains(question::kClockTime)));
}

TEST_F(RareRowsTest, AnotherDriversPasswordKeepsItsCaseAndMayBeRefused) {
  OpenRareRows();
  Choose(u"Code");
  Submit({u"Abc", u"Abc"});
  Choose(u"Code");
  Submit({u"Abc", u"wrong", u"wrong"});
  EXPECT_TRUE(Shows(u"ERROR"));
  Press(u'\r');
  Submit({u"abc", u"other", u"other"});
  EXPECT_TRUE(Shows(u"Invalid Current Password"));
  Press(u'\r');
  Submit({u"Abc", u"12345678", u"12345678"});

  Choose(u"Unstored");
  Submit({u"xyz", u"xyz"});
  EXPECT_THAT(driver.passwords, ElementsAre(u"Abc", u"wrong", u"12345678", u"xyz"));

  const size_t offset = FindControl(u"Code")->value_offset;
  Press(SCAN_F10);
  Press(u'\r');
  EXPECT_EQ(TextInField<char16_t>(Clip(ReadVariableAlloc(kRare).view(), offset)), u"12345678");
}

TEST_F(RareRowsTest, DriverLinksAreThoseOfTheListAndTellTheirDriver) {
  ByteWriter list;
  list.U16(2);
  for (const EFI_STRING_ID prompt : {text::kFirstLink, text::kSecondLink}) {
    list.U16(prompt).U16(0).U64(reinterpret_cast<uintptr_t>(driver.forms));
  }
  WriteVariable(GetVariableByIndex(var::kDriverLinks)->Name(), kVolatileBootOnly, list.bytes());
  // One more than the list holds.
  firmware.variables.Set(kLinkCount, kStoredRuntime, uint16_t{3});

  OpenRareRows();
  EXPECT_THAT(driver.notices, Contains(kRowsWanted));
  Press(SCAN_END);
  EXPECT_EQ(FocusedText(), u"Second Link");
  EXPECT_TRUE(Shows(u"First Link"));
  Press(u'\r');
  Settle();
  EXPECT_EQ(driver.notices.back(), 1);
  EXPECT_TRUE(Shows(u"Behind the link"));
}

TEST_F(RareRowsTest, ASpecialLinkThatCallsBackTellsItsDriverAndThenFollows) {
  firmware.variables.Set(kJumpCount, kStoredRuntime, uint16_t{1});
  OpenRareRows();
  Choose(u"Jump");
  Settle();
  EXPECT_THAT(driver.notices, Contains(question::kJump));
  EXPECT_TRUE(Shows(u"After the jump"));
}

using OrderRowsTest = SetupTest;

TEST_F(OrderRowsTest, EachLegacyGroupHasAFormThatOrdersItsDevices) {
  const FakeLegacyBios bios({BBS_CDROM, BBS_HARDDISK, BBS_HARDDISK});
  SetLegacyOption(1, BBS_CDROM);
  SetLegacyOption(2, BBS_HARDDISK);
  SetOrder(kBootOrder, {1, 2});
  SetLegacyGroups({{BBS_CDROM, {0}}, {BBS_HARDDISK, {1, 2}}});
  EnterSetup();
  OpenForm(u"Boot", {u"CD/DVD ROM Drive BBS Priorities"});
  EXPECT_TRUE(Shows(u"Device #1") && !Shows(u"Device #2"));
  Press(SCAN_ESC);
  Choose(u"Hard Drive BBS Priorities");
  const std::u16string second = RowText(u"Device #2").substr(std::size(u"Device #2") - 1);
  Choose(u"Device #1");
  Press(SCAN_DOWN);
  Press(u'\r');
  SaveScreen("legacy_group");
  EXPECT_EQ(FocusedText(), u"Device #1" + second);

  Press(SCAN_F10);
  Press(u'\r');
  EXPECT_THAT(GroupEntries(firmware.variables.Value(kLegacyDevOrder)),
              ElementsAre(Numbers{0}, Numbers{2, 1}));
}

TEST_F(OrderRowsTest, DriverOptionsAreReorderedAndDeleted) {
  for (const uint16_t number : {1, 2, 3}) SetDriverOption(number);
  SetOrder(kDriverOrder, {3, 2, 1});
  EnterSetup();
  OpenForm(u"Boot", {u"Driver Option #1 | Driver0003"});
  Press(SCAN_HOME);
  Press(u'\r');
  EXPECT_EQ(FocusedText(), u"Driver Option #1 | Driver0001");

  Choose(u"Delete Driver Option");
  Choose(u"Delete Driver Option | Select one");
  ClickText(u"Driver0002");
  Press(u'\r');  // The box that says so.
  Press(SCAN_ESC);
  Settle();
  EXPECT_FALSE(Shows(u"Driver Option #3"));
  Press(SCAN_F10);
  Press(u'\r');
  EXPECT_THAT(OrderIn(kDriverOrder), ElementsAre(1, 3));
  EXPECT_EQ(StoredAttributes(u"Driver", 2), std::nullopt);
}

}  // namespace
}  // namespace orvo::test
