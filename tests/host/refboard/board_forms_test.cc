#include "platform/protocols/board_readings.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/protocol.h"
#include "refboard/forms/board.forms.h"
#include "refboard/forms/live_texts.h"
#include "refboard/forms/publication.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

namespace forms = refboard::board_forms;

class BoardFormsTest : public FirmwareTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(refboard::PublishBoardForms(), EFI_SUCCESS);
    ASSERT_EQ(refboard::StartLiveTexts(), EFI_SUCCESS);
    driver = HandlesWith<EFI_HII_CONFIG_ACCESS_PROTOCOL>().at(0);
    access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver);
  }

  std::u16string Header(size_t index) const {
    const forms::Variable& store = forms::kVariables[index];
    return ConfigHeader(store.guid, store.name, *DevicePathView::OfHandle(driver));
  }

  std::u16string TextAfter(EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, EFI_STRING_ID id) {
    EXPECT_EQ(access->Callback(access, action, question, 0, nullptr, nullptr), EFI_UNSUPPORTED);
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    EFI_HII_HANDLE package = nullptr;
    size_t size = sizeof(package);
    database->ListPackageLists(database, EFI_HII_PACKAGE_FORMS, nullptr, &size, &package);
    return firmware.hii.String(package, id).value();
  }

  EFI_HANDLE driver = nullptr;
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
};

TEST_F(BoardFormsTest, OnlyBufferVarstoresAreServedAndNoneIsWritten) {
  EFI_DRIVER_HEALTH_PROTOCOL health = {};
  firmware.protocols.Provide(&health);
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;

  const std::u16string count = Header(forms::variable::kHealthDrivers);
  ASSERT_EQ(access->ExtractConfig(access, count.c_str(), &progress, &results), EFI_SUCCESS);
  const PoolPtr<char16_t> answer(results);
  EXPECT_TRUE(std::u16string_view(results).ends_with(u"&VALUE=0001"));
  EXPECT_EQ(progress, count.c_str() + count.size());
  EXPECT_EQ(access->RouteConfig(access, results, &progress), EFI_WRITE_PROTECTED);

  const std::u16string passwords = Header(forms::variable::kPasswords);
  EXPECT_EQ(access->ExtractConfig(access, passwords.c_str(), &progress, &results), EFI_NOT_FOUND);
  EXPECT_EQ(access->ExtractConfig(access, nullptr, &progress, &results), EFI_NOT_FOUND);
}

TEST_F(BoardFormsTest, RowsShowTheReadingsOnceTheBoardHasThem) {
  const auto rail = [this] {
    return TextAfter(EFI_BROWSER_ACTION_CHANGING, forms::question::kRail12v,
                     forms::text::kRail12vValue);
  };
  EXPECT_EQ(rail(), u"N/A");

  struct Chip {
    static int32_t EFIAPI Read(Sensor sensor) { return sensor == Sensor::kRail12V ? 12048 : 0; }
  };
  SensorProtocol sensors{.ReadVoltage = Chip::Read};
  BoardDataProtocol data{.memory_mb = 16384};
  firmware.protocols.Provide(&sensors);
  firmware.protocols.Provide(&data);
  EXPECT_EQ(rail(), u"12.048 V");
  EXPECT_EQ(TextAfter(EFI_BROWSER_ACTION_FORM_OPEN, forms::question::kInventory,
                      forms::text::kMemorySizeValue),
            u"16384 MB");
}

}  // namespace
}  // namespace orvo::test
