/*
 * Checks how the engine follows formsets that come, change and go while it runs. The sample driver
 * changes its package list, and ApplyPackageNotifications later brings the tables up to date.
 * Tests then look controls up by prompt and compare values, pages, links and the calls noted by
 * the front end. The status of CommitChangedVariables tells whether edits were lost with their
 * formset.
 */
#include "core/boot/commit.h"
#include "core/strings/hii_protocols.h"
#include "core/variables/question_values.h"
#include "forms/callbacks/driver_call.h"
#include "forms/dynamic/dynamic_formsets.h"
#include "forms/model/application_data.h"
#include "forms/questions/accessors.h"
#include "tests/host/forms/forms_test.h"
#include "tests/host/forms/neighbour.forms.h"
#include "tests/host/forms/shapes.forms.h"
#include "tests/support/forms/extra.forms.h"
#include "tests/support/forms/extra_replaced.forms.h"

namespace orvo::test {
namespace {

class DynamicTest : public FormsTest {
 protected:
  // One turn of the main loop after each letter's: add, replace by the other or the same, remove.
  void Turn(std::string_view changes) {
    // All letters are carried out before the single apply below, so Turn("AR") is one turn with
    // two changes, while Turn("A") and Turn("R") are two turns.
    for (const char change : changes) {
      if (change == 'A') sample->AddExtraForms();
      if (change == 'O') sample->ReplaceExtraForms(extra_replaced_forms::kPackageList);
      if (change == 'S') sample->ReplaceExtraForms(extra_forms::kPackageList);
      if (change == 'R') sample->RemoveExtraForms();
    }
    front_end.calls.clear();
    ApplyPackageNotifications();
    EXPECT_THAT(StaleRecords(), IsEmpty()) << changes;
  }

  static uint16_t FormsetCount() { return *ReadCachedValue<uint16_t>(var::kDynamicPageCount); }
};

TEST_F(DynamicTest, ALateFormsetShowsItsStoredValuesAndIsSaved) {
  // The variable has to be stored before the forms arrive: the value read is then 3, while the
  // cached standard default stays 9.
  firmware.variables.Set(kExtraSaved, kStoredBootOnly, uint8_t{3});
  Turn("A");
  EXPECT_THAT(front_end.calls, ElementsAre("build form 1", "build form 2"));
  EXPECT_EQ(std::tuple(Value(u"Speed"), Value(u"Note"), FormsetCount()), std::tuple(3, 1, 2));
  EXPECT_EQ(PageOf(u"Speed").parent, NotingFrontEnd::kAdoptionPage);
  EXPECT_EQ(Caches().standard_defaults[Control(u"Speed").variable].view()[0], 9);

  Set(u"Speed", 4);
  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.Value(kExtraSaved), Bytes{4});
}

TEST_F(DynamicTest, AReplacedFormsetKeepsItsRecordsItsEditsAndItsPlaceOnTheScreen) {
  Turn("A");
  const ControlRecord* speed = &Control(u"Speed");
  const ControlRecord* old_choice = &Control(u"Old Choice");
  // The copy is taken before the replacement and must still yield its maximum of 255 afterwards.
  const ControlRecord row = CloneControlOpcodes(*speed, 0);
  const PageNumber page = speed->page;
  Set(u"Speed", 4);
  Set(u"Note", 2);
  front_end.shown = page;

  // Three replacements in one turn cost a single rebuild: forms 1 and 2 are hidden once, forms 1
  // and 3 built once.
  Turn("OOO");
  EXPECT_THAT(front_end.calls,
              ElementsAre("hide form 1", "hide form 2", "build form 1", "build form 3"));
  EXPECT_EQ(&Control(u"Speed"), speed);
  EXPECT_EQ(speed->page, page);
  EXPECT_EQ(front_end.shown, page);
  EXPECT_EQ(std::tuple(Value(u"Speed"), Value(u"Note"), Value(u"New Choice")),
            std::tuple(4, 2, 500));
  EXPECT_EQ(Control(u"New Form").destination_page, PageOf(u"New Choice").number);
  // A record that leaves is not freed, so this old pointer can still be read; the null handle
  // marks it as out of use.
  EXPECT_EQ(old_choice->hii_handle, nullptr);
  EXPECT_EQ(QuestionMaximum(row), 255);
  EXPECT_EQ(FormsetCount(), 2);
}

TEST_F(DynamicTest, ARemovedFormsetLeavesTheScreenItsEventsAndTheSave) {
  Turn("A");
  Set(u"Speed", 4);
  front_end.shown = PageOf(u"Old Choice").number;
  Turn("R");
  EXPECT_EQ(FindControl(u"Speed"), nullptr);
  EXPECT_EQ(front_end.shown, NotingFrontEnd::kAdoptionPage);
  EXPECT_EQ(FormsetCount(), 1);

  Press(u"Tick");
  Turn("");
  // Its edits are not saved, and the save says so.
  EXPECT_EQ(CommitChangedVariables(), EFI_NOT_FOUND);
  EXPECT_FALSE(firmware.variables.Has(kExtraSaved));
}

TEST_F(DynamicTest, AFormsetThatWentWithoutEditsLeavesTheSaveAlone) {
  Turn("A");
  Turn("R");
  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
}

TEST_F(DynamicTest, NoLinkOrParentLeadsIntoAFormsetThatHasGone) {
  Publish(neighbour_forms::kPackageList);
  const EFI_HII_HANDLE shapes = Publish(shapes_forms::kPackageList);
  const auto expect_linked = [] {
    EXPECT_EQ(PageOf(u"Floor").parent, PageOf(u"To another formset").number);
    EXPECT_EQ(Control(u"To the shapes").destination_page, PageOf(u"In the standard map").number);
  };
  expect_linked();

  Hii().database->RemovePackageList(Hii().database, shapes);
  Turn("");
  EXPECT_EQ(PageOf(u"Floor").parent, PageOf(u"Mode").number);
  EXPECT_EQ(Control(u"To the shapes").destination_page, kNoPage);

  // Publish would parse everything again; adding the list directly leaves it to the notification
  // to restore both links.
  firmware.hii.Add(shapes_forms::kPackageList, nullptr);
  Turn("");
  expect_linked();
}

TEST_F(DynamicTest, OnlyTheLastOfSeveralChangesCounts) {
  Turn("AR");
  EXPECT_THAT(front_end.calls, IsEmpty());
  Turn("AO");
  EXPECT_THAT(front_end.calls, ElementsAre("build form 1", "build form 3"));
  // The replaced list is installed at this point; S, R and A end with the original one, so Old
  // Choice is back and New Choice gone.
  Turn("SRA");
  EXPECT_TRUE(FindControl(u"Old Choice") && !FindControl(u"New Choice"));
  EXPECT_EQ(FormsetCount(), 2);
}

TEST_F(DynamicTest, NothingChangesUnderADriversCall) {
  {
    const DriverCall call;
    Turn("A");
    EXPECT_EQ(FindControl(u"Speed"), nullptr);
  }
  // This turn makes no change of its own; it applies the one held back while the DriverCall lived.
  Turn("");
  EXPECT_NE(FindControl(u"Speed"), nullptr);
}

TEST_F(DynamicTest, ComingAndGoingForEverTakesNoMoreRoom) {
  const auto room_after_a_round = [this] {
    for (const char* changes : {"A", "O", "S", "R"}) Turn(changes);
    return std::tuple(Tables().pages.size(), Tables().variables.size(), AppData().controls.size(),
                      AppData().formsets.size(), Tables().variables.back().size,
                      firmware.pool.live_blocks());
  };
  // The first round may grow the tables; the second must reuse that room, live pool blocks
  // included.
  const auto first = room_after_a_round();
  EXPECT_EQ(room_after_a_round(), first);
}

}  // namespace
}  // namespace orvo::test
