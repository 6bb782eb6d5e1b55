#include "core/boot/commit.h"

#include "core/boot/cached_orders.h"
#include "core/boot/deletion.h"
#include "core/engine/engine_state.h"
#include "core/seams/forms_engine.h"
#include "core/setup_data/engine_tables.h"
#include "platform/protocols/board_notices.h"
#include "platform/protocols/boot_flow.h"
#include "tests/host/boot/boot_test.h"

namespace orvo::test {
namespace {

class CommitTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    dialogs.Install();
    SetBootOption(1);
    SetBootOption(2);
    SetBootOption(3, kInactive);
    SetBootOption(4, kHidden);
    SetDriverOption(1);
    SetDriverOption(2);
    firmware.variables.Set(setup(), kStoredRuntime, Bytes(8));
    Post();
  }

  static VariableName setup() { return GetVariableByIndex(var::kSetup)->Name(); }

  // Without the count that the board keeps of the saves.
  std::vector<std::u16string> Written() {
    std::vector<std::u16string> names;
    for (const StoredVariable& write : firmware.variables.writes()) {
      if (!write.Is(kSetupUpdateCount)) names.push_back(write.name);
    }
    firmware.variables.ClearWrites();
    return names;
  }

  ScriptedDialogs dialogs;
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(CommitTest, WritesEachChangedVariableOnceAndNoOther) {
  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
  EXPECT_THAT(Written(), IsEmpty());
  EXPECT_EQ(firmware.protocols.installs(BOOT_ORDER_CHANGED_GUID), 0);

  Caches().edited[var::kSetup].data()[3] = 1;
  Choose(var::kBootOrder, 0, kMark);
  Choose(var::kDriverOrder, 0, 2);
  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
  EXPECT_THAT(Written(), ElementsAre(u"Setup", u"Boot0001", u"BootOrder", u"DriverOrder"));
  EXPECT_EQ(firmware.protocols.installs(BOOT_ORDER_CHANGED_GUID), 1);
  EXPECT_EQ(firmware.protocols.installs(SAVE_FINISHED_GUID), 2);
}

TEST_F(CommitTest, ADisabledOptionStaysSoThroughTwoSavesAndAReboot) {
  Choose(var::kBootOrder, 0, kMark);
  CommitChangedVariables();
  CommitChangedVariables();
  Reboot();
  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{2, 1, 3, 4}));
  EXPECT_EQ(Cached(var::kBootOrder), (Numbers{2, kMark, kMark, 4}));

  Choose(var::kBootOrder, 2, 3);
  CommitChangedVariables();
  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{2, 3, 1, 4}));
  EXPECT_EQ(StoredAttributes(u"Boot", 3), kActive);
  EXPECT_EQ(StoredAttributes(u"Boot", 4), kHidden);
}

TEST_F(CommitTest, ACachedOrderThatSaysTooLittleDisablesNothing) {
  const std::pair<Numbers, Numbers> cases[] = {
      {{}, {1, 2, 3, 4}},
      {{2}, {2, 1, 3, 4}},
      {{9, kMark, 4, 2, 2}, {2, 1, 3, 4}},
  };
  for (const auto& [cached, stored] : cases) {
    ReplaceCachedVariable(var::kBootOrder, ElementBytes(cached));
    EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
    EXPECT_EQ(OrderIn(kBootOrder), stored);
    EXPECT_EQ(StoredAttributes(u"Boot", 1), kActive);
    EXPECT_EQ(StoredAttributes(u"Boot", 3), kInactive);
  }
}

TEST_F(CommitTest, ASaveAfterAFastBootsEnumerationKeepsTheOrder) {
  WriteBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
  Post();
  CommitChangedVariables();
  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{1, 2, 3, 4}));
  EXPECT_EQ(OrderIn(kDriverOrder), (Numbers{1, 2}));
}

TEST_F(CommitTest, ADeletionIsUndoneByADiscardAndMadeFinalByASave) {
  const auto delete_some = [this] {
    EXPECT_EQ(DeleteBootOption(1), EFI_SUCCESS);
    EXPECT_EQ(DeleteBootOption(3), EFI_SUCCESS);
    EXPECT_EQ(dialogs.last_message, u"Boot Option Deleted Successfully");
    EXPECT_EQ(DeleteDriverOption(2), EFI_SUCCESS);
    EXPECT_EQ(Cached(var::kBootOrder), (Numbers{2, 4}));
    EXPECT_EQ(ReadCachedValue<uint16_t>(var::kBootEntryCount), 2);
    EXPECT_EQ(ReadCachedValue<uint16_t>(var::kDriverOptionCount), 1);
  };
  delete_some();
  EXPECT_EQ(DeleteBootOption(1), EFI_NOT_FOUND);
  LoadVariableCache();
  EXPECT_EQ(Cached(var::kBootOrder), (Numbers{1, 2, kMark, 4}));
  EXPECT_EQ(BootOptions().records[2].number, 3);
  CommitChangedVariables();
  EXPECT_THAT(Written(), IsEmpty());

  delete_some();
  CommitChangedVariables();
  Reboot();
  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{2, 4}));
  EXPECT_EQ(OrderIn(kDriverOrder), Numbers{1});
}

TEST_F(CommitTest, DeletingTheLastOptionDeletesTheOrder) {
  DeleteDriverOption(1);
  DeleteDriverOption(2);
  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
  EXPECT_FALSE(firmware.variables.Has(kDriverOrder));
}

class FailedCommitTest : public CommitTest, public testing::WithParamInterface<size_t> {};

TEST_P(FailedCommitTest, IsReportedAndTheNextSaveWritesJustWhatIsMissing) {
  Caches().edited[var::kSetup].data()[3] = 1;
  Choose(var::kBootOrder, 0, kMark);
  DeleteBootOption(3);
  firmware.faults.FailNth(Service::kSetVariable, GetParam(), EFI_DEVICE_ERROR);
  EXPECT_EQ(CommitChangedVariables(), EFI_DEVICE_ERROR);
  EXPECT_EQ(Written().size(), 5);

  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
  EXPECT_EQ(Written().size(), 1);
  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{2, 1, 4}));
  EXPECT_EQ(StoredAttributes(u"Boot", 1), kInactive);
  EXPECT_EQ(StoredAttributes(u"Boot", 3), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EachWrite, FailedCommitTest, testing::Range<size_t>(1, 7));

TEST_F(CommitTest, AFormThatForbidsItStopsTheSave) {
  struct : FormsEngine {
    bool CheckNoSubmitConditions() override { return true; }
  } forms;
  Seam<FormsEngine>::Connect(forms);
  Choose(var::kBootOrder, 0, 2);
  EXPECT_EQ(CommitChangedVariables(), EFI_ABORTED);
  EXPECT_THAT(Written(), IsEmpty());
  EXPECT_EQ(firmware.protocols.installs(SAVE_STARTED_GUID), 0);
}

TEST_F(CommitTest, LoadedDefaultsAreNotedInTheirVariable) {
  Engine().DefaultsLoadedFlag = true;
  CommitChangedVariables();
  EXPECT_EQ(ReadVariable<uint16_t>(GetVariableByIndex(*FindVariableByKey())->Name()), 1);
}

}  // namespace
}  // namespace orvo::test
