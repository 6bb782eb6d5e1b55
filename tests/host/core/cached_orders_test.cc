#include "core/boot/load_options.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/question_values.h"
#include "platform/uefi/byte_writer.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

// Orders are written as texts. P, Q and R are the numbers of active options, I and J those of
// inactive ones and H that of a hidden one. A dash is the mark of a disabled entry.
class CachedOrdersTest : public FirmwareTest {
 protected:
  CachedOrdersTest() {
    LoadSetupDataBlob(BoardSetupData());
    BindSetupDataBlob();
    BootOptions().spare_number = DriverOptions().spare_number = u'-';
  }

  // Makes the options that the order names.
  void LoadOrder(VariableIndex index, std::u16string_view order) {
    LoadOptionList& options = index == var::kBootOrder ? BootOptions() : DriverOptions();
    options.records.clear();
    for (const char16_t number : order) {
      BootOptionRecord& option = options.records.emplace_back();
      option.number = number;
      if (number == u'H') option.attributes = LOAD_OPTION_HIDDEN;
      if (number >= u'P') option.attributes = LOAD_OPTION_ACTIVE;
    }
    Load(index, ElementBytes(order));
  }

  void Load(VariableIndex index, ByteView stored) {
    firmware.variables.Set(GetVariableByIndex(index)->Name(), kStoredRuntime, stored);
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  }

  static std::string Cached(VariableIndex index) {
    return ToUtf8(TextInField<char16_t>(CachedBytes(index)));
  }
};

TEST_F(CachedOrdersTest, ChoosingAnOptionForAPosition) {
  const struct {
    std::u16string stored;
    size_t position;
    char16_t choice;
    std::string expected;
    EFI_STATUS status = EFI_SUCCESS;
  } cases[] = {
      {u"PQIH", 0, u'P', "PQ-H"},
      {u"PQR", 0, u'R', "RQP"},
      {u"PQRH", 0, u'-', "QR-H"},
      {u"PHQR", 0, u'-', "QR-H"},
      {u"QRIJ", 3, u'Q', "RQ--"},
      {u"QRIJ", 3, u'J', "QRJ-"},
      {u"PIH", 1, u'H', "P-H", EFI_INVALID_PARAMETER},
      {u"PQR", 3, u'P', "PQR", EFI_INVALID_PARAMETER},
      {u"PQR", 0, u'Z', "PQR", EFI_INVALID_PARAMETER},
  };
  for (const VariableIndex index : {var::kBootOrder, var::kDriverOrder}) {
    for (const auto& [stored, position, choice, expected, status] : cases) {
      LoadOrder(index, stored);
      EXPECT_EQ(WriteCachedValue(index, position * sizeof(choice), BytesOf(choice)), status);
      EXPECT_EQ(Cached(index), expected) << "from " << ToUtf8(stored);
    }
  }
  EXPECT_THAT(firmware.variables.writes(), testing::IsEmpty());
}

TEST_F(CachedOrdersTest, AnEmptyPoolLeavesTheOrderAsItWas) {
  LoadOrder(var::kBootOrder, u"PQR");
  firmware.faults.FailAlways(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(WriteCachedValue(var::kBootOrder, 0, BytesOf(u'R')), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(Cached(var::kBootOrder), "PQR");
}

TEST_F(CachedOrdersTest, DisabledLegacyDevicesAreMarkedInTheGroupsThatAreWhole) {
  const auto groups = [](uint16_t disabled) {
    ByteWriter value;
    value.U32(2).U16(6).U16(0x0001).U16(disabled);
    value.U32(3).U16(4).U16(disabled);
    value.U32(4).U16(8).U16(0x0103);  // It claims two devices more than there are.
    return value.Take();
  };
  Load(var::kLegacyDevOrder, groups(0x0103));
  EXPECT_EQ(ToBytes(CachedBytes(var::kLegacyDevOrder)), groups(u'-'));
}

}  // namespace
}  // namespace orvo::test
