// Another driver's forms in the graphical setup: under the board's, and alone through SendForm.

#include "core/boot/commit.h"
#include "core/engine/engine_state.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/question_values.h"
#include "platform/protocols/setup_variable.h"
#include "setup_app/changes/change_list.h"
#include "setup_app/session/session.h"
#include "setup_app/tree/session_state.h"
#include "tests/host/forms/neighbour.forms.h"
#include "tests/host/setup_app/chooser.forms.h"
#include "tests/host/setup_app/told.forms.h"
#include "tests/support/forms/extra.forms.h"
#include "tests/support/forms/extra_replaced.forms.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/forms/grown_extra.forms.h"
#include "tests/support/forms/sample.forms.h"
#include "tests/support/forms/sample_driver.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

class DriverFormsTest : public SetupTest {
 protected:
  DriverFormsTest() { driver.Start(); }

  void OpenSample() {
    EnterSetup();
    OpenForm(u"Advanced", {u"Sample Driver"});
  }

  void Retype(std::u16string_view row, std::u16string_view text) {
    Press(SCAN_HOME);
    GoTo(row);
    for (int i = 0; i < 8; ++i) Press(u'\b');
    Type(text);
    Press(u'\r');
  }

  EFI_STATUS SendForm(EFI_BROWSER_ACTION_REQUEST* request = nullptr) {
    return SendForm(driver.forms(), sample_forms::kFormsetGuid, request);
  }

  EFI_STATUS SendForm(EFI_HII_HANDLE forms, const EFI_GUID& formset,
                      EFI_BROWSER_ACTION_REQUEST* request = nullptr) {
    auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    return browser->SendForm(browser, &forms, 1, &formset, 0, nullptr, request);
  }

  SampleDriver driver;
};

TEST_F(DriverFormsTest, WhatTheDriverRefusesOrAltersIsWhatTheRowsShow) {
  OpenSample();
  Retype(u"Level", u"99");
  EXPECT_EQ(FocusedText(), u"Level | 50");
  EXPECT_EQ(RowText(u"Mirror"), u"Mirror | 50");
  Retype(u"Level", u"13");
  EXPECT_EQ(FocusedText(), u"Level | 50");
  EXPECT_EQ(NumberOf(*FindControl(u"Level")), 50);

  Choose(u"Tick");
  EXPECT_EQ(RowText(u"Ticks"), u"Ticks | 1");
  SaveScreen("sample_forms");

  // An option comes and goes with its condition.
  Choose(u"Enabled", SCAN_UP);
  Choose(u"Mode", SCAN_UP);
  EXPECT_TRUE(Shows(u"Normal"));
  EXPECT_FALSE(Shows(u"Turbo"));
}

TEST_F(DriverFormsTest, WhatTheDriverCountsItselfIsNoChangeToSave) {
  OpenSample();
  Choose(u"Tick");
  EXPECT_EQ(RowText(u"Ticks"), u"Ticks | 1");
  EXPECT_THAT(ListChanges(ValuesAtEntry()), testing::IsEmpty());
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"You have not made any changes"));
}

TEST_F(DriverFormsTest, AChangeThatOnlyItsDriverHearsOfIsListed) {
  firmware.hii.Add(told_forms::kPackageList);
  EnterSetup();
  OpenForm(u"Advanced", {u"Told Device"});
  Choose(u"Power Save");
  Retype(u"Spare", u"5");
  EXPECT_THAT(ListChanges(ValuesAtEntry()),
              testing::ElementsAre(u"Power Save [Disabled]->[Enabled]"));
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"Power Save [Disabled]->[Enabled]"));
}

TEST_F(DriverFormsTest, WhatADriverHeardOfInAFormsetThatCameLaterIsNotCalledNoChange) {
  EnterSetup();
  const EFI_HII_HANDLE told = firmware.hii.Add(told_forms::kPackageList);
  Settle();
  OpenForm(u"Advanced", {u"Told Device"});
  Choose(u"Power Save");
  EXPECT_THAT(ListChanges(ValuesAtEntry()), testing::IsEmpty());
  // Its driver registers the forms anew, under another handle.
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  database->RemovePackageList(database, told);
  firmware.hii.Add(told_forms::kPackageList);
  Settle();
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"Changes in other drivers' forms are not listed."));
  EXPECT_FALSE(Shows(u"You have not made any changes"));
  SaveScreen("unlisted_changes");
}

TEST_F(DriverFormsTest, AFormsetAddedAfterTheEntryHasItsChangesListed) {
  OpenSample();
  Choose(u"Add Forms");
  Press(SCAN_ESC);
  Choose(u"Extra Device");
  Retype(u"Speed", u"5");
  EXPECT_THAT(ListChanges(ValuesAtEntry()), testing::ElementsAre(u"Speed [9]->[5]"));
}

TEST_F(DriverFormsTest, FormsetsComeAndGoUnderTheOpenWindow) {
  OpenSample();
  Choose(u"Add Forms");
  Press(SCAN_ESC);
  Choose(u"Extra Device");
  Retype(u"Note", u"5");

  driver.ReplaceExtraForms(extra_replaced_forms::kPackageList);
  Settle();
  EXPECT_EQ(FocusedText(), u"Note | 5");
  EXPECT_FALSE(Shows(u"Old Form"));
  EXPECT_TRUE(Shows(u"Advanced\\Extra Device"));

  driver.RemoveExtraForms();
  Settle();
  EXPECT_TRUE(Shows(u"CPU Configuration"));
  EXPECT_FALSE(Shows(u"Extra Device"));
  EXPECT_NE(focus(), nullptr);
}

TEST_F(DriverFormsTest, AFormsetParsedAgainKeepsItsPlaceInTheTabAndTheFocus) {
  OpenSample();
  Choose(u"Add Forms");
  Press(SCAN_ESC);
  firmware.hii.Add(neighbour_forms::kPackageList, nullptr);
  Settle();
  GoTo(u"Extra Device");
  // Its forms change, as a driver's do when it makes a device, and get pages at the end of the
  // list.
  driver.ReplaceExtraForms(grown_extra_forms::kPackageList);
  Settle();
  EXPECT_EQ(FocusedText(), u"Extra Device");
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Advanced\\Extra Device"));
}

TEST_F(DriverFormsTest, TheHelpLineGoesWithTheRowThatADriverRemoves) {
  OpenSample();
  Choose(u"Add Forms");
  Press(SCAN_ESC);
  Choose(u"Extra Device");
  driver.ReplaceExtraForms(grown_extra_forms::kPackageList);
  Settle();
  GoTo(u"Made");
  EXPECT_TRUE(Shows(u"A device that the driver made."));
  driver.ReplaceExtraForms(extra_forms::kPackageList);
  Settle();
  EXPECT_FALSE(FindControl(u"Made"));
  EXPECT_FALSE(Shows(u"A device that the driver made."));
}

TEST_F(DriverFormsTest, AnOrderedListShowsItsItemsInTheirOrder) {
  OpenSample();
  Choose(u"Details");
  EXPECT_EQ(RowText(u"Ports"), u"Ports | First, Second, Third");
  WriteCachedValue(FindControl(u"Ports")->variable, sample_forms::offset::kBufferPorts,
                   BytesOf(std::array<uint16_t, 3>{3, 1, 0}));
  Press(SCAN_ESC);
  Choose(u"Details");
  EXPECT_EQ(RowText(u"Ports"), u"Ports | Third, First");
}

TEST_F(DriverFormsTest, ADriverCanSubmitItsFormAndCloseIt) {
  OpenSample();
  Choose(u"Details");
  SaveScreen("sample_details");
  Retype(u"Count", u"7");
  Choose(u"Apply and Leave");
  EXPECT_EQ(FocusedText(), u"Details");
  EXPECT_TRUE(ReadVariableAlloc(kSampleCount));
}

TEST_F(DriverFormsTest, ParentsThatRunInACircleEnd) {
  OpenSample();
  PageRecord& details = *GetPageByIndex(FindControl(u"Floor")->page);
  GetPageByIndex(details.parent)->parent = details.number;
  Choose(u"Details");
  EXPECT_TRUE(Shows(u"Sample Driver\\Details"));
}

TEST_F(DriverFormsTest, TheHealthPagesListAndRepairControllers) {
  EnterSetup();
  OpenForm(u"Advanced", {u"Driver Health", u"Sample Driver"});
  Choose(u"Sample Controller     Repair Required");
  EXPECT_EQ(driver.health, EfiDriverHealthStatusHealthy);
}

TEST_F(DriverFormsTest, SendFormShowsTheFormsetsFirstFormAlone) {
  SetupVariable settings = *ReadVariable<SetupVariable>(kSetupVariable);
  settings.start_in_vy_mode = 1;
  firmware.variables.Set(kSetupVariable, kStoredRuntime, settings);
  EnterThrough([this] { return SendForm(); });
  EXPECT_EQ(FocusedText(), u"Mode | Normal");
  EXPECT_FALSE(Shows(u"Tuning"));
  SaveScreen("send_form");
  Choose(u"Details");
  Press(SCAN_ESC);
  EXPECT_EQ(FocusedText(), u"Details");

  // From inside, the driver's own request to leave ends the forms that it showed.
  std::optional<EFI_STATUS> nested;
  firmware.events.After(0, [&] { nested = SendForm(); });
  Turn();
  Choose(u"Leave");
  EXPECT_EQ(nested, EFI_SUCCESS);
  EXPECT_TRUE(IsRunning());
}

TEST_F(DriverFormsTest, FormsThatADriverShowsInsideTheSetupEndWhereTheyBegan) {
  EnterSetup();
  OpenForm(u"Main");
  std::optional<EFI_STATUS> nested;
  firmware.events.After(0, [&] { nested = SendForm(); });
  Turn();
  EXPECT_EQ(FocusedText(), u"Mode | Normal");
  EXPECT_FALSE(Shows(u"SendForm Unsupported"));
  Choose(u"Details");
  Press(SCAN_ESC);
  EXPECT_EQ(FocusedText(), u"Details");
  EXPECT_FALSE(nested);
  Press(SCAN_ESC);
  EXPECT_EQ(nested, EFI_SUCCESS);
  EXPECT_TRUE(Shows(u"BIOS Information"));
  // A formset that was listed before stays so.
  OpenForm(u"Advanced");
  EXPECT_TRUE(Shows(u"Sample Driver"));
}

TEST_F(DriverFormsTest, AChooserThatADriverShowsInsideTheSetupGoesWithItsSendForm) {
  // Its library keeps the package list installed once it has been used.
  const EFI_HII_HANDLE chooser = firmware.hii.Add(chooser_forms::kPackageList);
  EnterSetup();
  OpenForm(u"Advanced", {u"Sample Driver"});
  GoTo(u"Details");
  for (int time = 0; time < 2; ++time) {
    std::optional<EFI_STATUS> nested;
    firmware.events.After(0, [&] { nested = SendForm(chooser, chooser_forms::kFormsetGuid); });
    Turn();
    EXPECT_TRUE(Shows(u"Advanced\\File Chooser"));
    if (time == 0) Choose(u"Show Hidden Files");
    Choose(u"Folder");
    EXPECT_TRUE(Shows(u"file.der"));
    Press(SCAN_ESC);
    EXPECT_FALSE(nested);
    Press(SCAN_ESC);
    EXPECT_EQ(nested, EFI_SUCCESS);
    EXPECT_EQ(FocusedText(), u"Details");
  }
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Sample Driver"));
  EXPECT_FALSE(Shows(u"File Chooser"));
  Press(SCAN_END);
  EXPECT_NE(FocusedText(), u"File Chooser");
  EXPECT_FALSE(FindControl(u"file.der"));
  // What the chooser kept without storage was never to be saved.
  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
}

TEST_F(DriverFormsTest, SendFormLeavesTheResetToACallerThatAsksForIt) {
  for (const bool asks : {true, false}) {
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    EnterThrough([&] { return SendForm(asks ? &request : nullptr); });
    Choose(u"Enabled");  // A change that needs a reset.
    Press(SCAN_F10);
    Press(u'\r');
    Settle();
    ASSERT_FALSE(IsRunning());
    EXPECT_EQ(WasReset(), !asks);
    EXPECT_EQ(result(), asks ? std::optional(EFI_SUCCESS) : std::nullopt);
    EXPECT_EQ(request, asks ? EFI_BROWSER_ACTION_REQUEST_RESET : EFI_BROWSER_ACTION_REQUEST_NONE);
    EXPECT_EQ(ReadVariable<uint8_t>({u"SampleStored", sample_forms::kFormsetGuid}), asks ? 0 : 1);
  }
}

TEST_F(DriverFormsTest, TheHotKeysDoWithoutTheBoardsFormsUnderSendForm) {
  EnterThrough([this] { return SendForm(); });
  for (const ScanCode key : {SCAN_F1, SCAN_F3, SCAN_F4, SCAN_F6, SCAN_F9, SCAN_F10}) {
    Press(key);
    Press(SCAN_DOWN);
    Press(SCAN_ESC);
    if (Shows(u"Quit without saving?")) Press(SCAN_ESC);
    Settle();
    EXPECT_TRUE(IsAdvancedModeShown()) << key;
  }
  Press(SCAN_F7);
  Press(SCAN_F7);
  EXPECT_TRUE(Shows(u"Add Forms"));
}

}  // namespace
}  // namespace orvo::test
