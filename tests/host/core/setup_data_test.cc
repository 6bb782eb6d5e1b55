#include "core/setup_data/engine_tables.h"
#include "tests/host/core/small_board.forms.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using SetupDataTest = FirmwareTest;
using small_board_forms::kSetupData;
using testing::ElementsAre;

TEST_F(SetupDataTest, TheBlobIsFoundBehindAnotherSectionAndBound) {
  firmware.volume.AddFreeformSection(kDriverFile, EFI_GLOBAL_VARIABLE, Bytes(100));
  firmware.volume.AddSection(kDriverFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID, Bytes(3));
  firmware.volume.AddFreeformSection(kDriverFile, kSetupDataSectionGuid, kSetupData);
  ASSERT_EQ(LoadSetupDataBlob(ImageHandle()), EFI_SUCCESS);
  BindSetupDataBlob();

  const SetupDataBlob& blob = BuildTimeData();
  EXPECT_EQ(blob.formset_guid, small_board_forms::kFormsetGuid);
  EXPECT_EQ(blob.special_controls.at(0).kind, SpecialKind::kSetupAction);
  EXPECT_THAT(blob.pages.back().controls.at(0).record.defaults.standard, ElementsAre(44, 1));
  EXPECT_EQ(GetPageByIndex(blob.pages.size() - 1)->form_id, small_board_forms::form::kMore);
  EXPECT_EQ(GetPageByIndex(blob.pages.size()), nullptr);
  EXPECT_EQ(GetVariableByIndex(var::kSetup)->size, 12);
  EXPECT_EQ(FindVariableByKey(), small_board_forms::variable::kAction);
}

TEST_F(SetupDataTest, BindingAgainForgetsWhatTheFormsAdded) {
  ASSERT_EQ(LoadSetupDataBlob(BoardSetupData()), EFI_SUCCESS);
  BindSetupDataBlob();
  Tables().variables.emplace_back();
  Tables().pages.clear();
  BindSetupDataBlob();
  EXPECT_EQ(Tables().variables.size(), BuildTimeData().variables.size());
  EXPECT_NE(GetPageByIndex(kMainPage), nullptr);
}

TEST_F(SetupDataTest, AnOffsetThatLeavesTheBlobIsRefused) {
  constexpr size_t kFirstOffset = 40;
  constexpr size_t kHeaderSize = 68;
  for (size_t field = kFirstOffset; field < kHeaderSize; field += sizeof(uint32_t)) {
    for (const uint32_t offset : {static_cast<uint32_t>(std::size(kSetupData) - 1), UINT32_MAX}) {
      Bytes blob = ToBytes(kSetupData);
      CopyBytes(Clip(MutableBytes(blob), field), BytesOf(offset));
      EXPECT_EQ(LoadSetupDataBlob(blob), EFI_VOLUME_CORRUPTED) << field << " = " << offset;
    }
  }
}

}  // namespace
}  // namespace orvo::test
