#include "board/services/update_capsule.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_strings.h"
#include "platform/protocols/update_capsule.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/protocol.h"
#include "tests/host/board/board_test.h"

namespace orvo::test {
namespace {

using SetupServicesTest = BoardTest;

TEST_F(SetupServicesTest, ModulesSeeTheCacheItselfByNameAndByIndex) {
  EnterSetup();
  CallHook(HOOK_SETUP_ENTERED);
  EXPECT_EQ(firmware.protocols.installs(SETUP_SERVICES_READY_GUID), 2);
  const auto& services = *HandleProtocol<SetupServicesProtocol>(ImageHandle());

  uint8_t* buffer = nullptr;
  size_t size = 0;
  EXPECT_EQ(services.FindVariableBuffer(u"Setup", &EFI_GLOBAL_VARIABLE, &buffer, &size),
            EFI_NOT_FOUND);
  EXPECT_EQ(services.FindVariableBuffer(u"setup", &SETUP_VARIABLE_GUID, &buffer, &size),
            EFI_NOT_FOUND);
  EXPECT_EQ(services.FindVariableBuffer(u"DriverOrder", &EFI_GLOBAL_VARIABLE, &buffer, &size),
            EFI_SUCCESS);
  EXPECT_EQ(buffer, nullptr);

  EngineData data = {};
  services.GetEngineData(&data);
  const auto* list = reinterpret_cast<const uint32_t*>(data.variable_list);
  ASSERT_EQ(list[0], Tables().variables.size());
  for (uint32_t index = 0; index < list[0]; ++index) {
    const auto& record =
        *reinterpret_cast<const VariableRecord*>(data.variable_list + list[1 + index]);
    const MutableBytes cached = FindVariableBuffer(record.Name());
    EXPECT_EQ(data.variable_cache[index].buffer, cached.data());
    EXPECT_EQ(data.variable_cache[index].size, cached.size());
  }

  CachedSetup().num_lock = 7;
  const PoolPtr<uint8_t> stored(
      static_cast<uint8_t*>(services.ReadVariableByIndex(var::kSetup, &size)));
  ASSERT_EQ(size, sizeof(SetupVariable));
  EXPECT_NE(*stored, 7);
  *stored = 9;
  EXPECT_EQ(services.WriteVariableByIndex(var::kSetup, stored.get(), size), EFI_SUCCESS);
  EXPECT_EQ(CachedSetup().num_lock, 9);
}

TEST_F(SetupServicesTest, AMessageGoesToWhicheverBoxIsInPlace) {
  EnterSetup();
  const MessageRecord record = {.package = OwnPackage(),
                                .message = *AddStringAllLanguages(OwnPackage(), u"Hello")};
  MessageBoxMember& box = LocateProtocol<PostScreenProtocol>()->DisplayMessageBox;
  box = [](const char16_t*, const char16_t* text, BoxType type, uint8_t* button) EFIAPI {
    *button = std::u16string_view(text) == u"Hello";
    return type == BoxType::kYesNo ? EFI_SUCCESS : EFI_UNSUPPORTED;
  };
  EXPECT_EQ(LocateSetupServices()->ShowMessageBoxById(&record, BoxType::kYesNo), 1);
  EXPECT_EQ(LocateSetupServices()->ShowMessageBoxById(&record, BoxType::kOk), kNoButtonChosen);
}

Bytes Capsule(const EFI_GUID& guid, ByteView body, uint32_t header_size = 28, int32_t excess = 0) {
  const auto size = static_cast<uint32_t>(28 + body.size() + excess);
  return ByteWriter().Write(EFI_CAPSULE_HEADER{guid, header_size, 0, size}).Append(body).Take();
}

class CapsuleTest : public FirmwareTest {
 protected:
  // Each capsule gets a block; `gap` stands before the last.
  ByteView Find(const std::vector<Bytes>& capsules, EFI_HOB_GENERIC_HEADER gap = {{}, 8}) {
    capsules_ = capsules;
    list_ = ByteWriter();
    list_.Write(EFI_HOB_HANDOFF_INFO_TABLE{{EFI_HOB_TYPE_HANDOFF, 56}, 9, BOOT_IN_RECOVERY_MODE});
    for (const Bytes& capsule : capsules_) {
      if (&capsule == &capsules_.back()) list_.Write(gap);
      list_.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, 24},
                                       reinterpret_cast<uintptr_t>(capsule.data()),
                                       capsule.size()});
    }
    list_.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, 8});
    Boot().InstallConfigurationTable(&EFI_HOB_GENERIC_HEADER::kGuid,
                                     const_cast<uint8_t*>(list_.bytes().data()));
    return FindUpdateCapsule();
  }

  const Bytes image = Capsule(FW_CAPSULE_HEADER_GUID, Bytes(100, 1));

 private:
  std::vector<Bytes> capsules_;
  ByteWriter list_;
};

TEST_F(CapsuleTest, TheFirstWholeImageIsFoundWrappedOrBare) {
  EXPECT_TRUE(FindUpdateCapsule().empty());
  EXPECT_EQ(GetBootMode(), BOOT_WITH_FULL_CONFIGURATION);

  const Bytes cut_off = Capsule(FW_CAPSULE_HEADER_GUID, Bytes(100), 28, 1);
  const Bytes overlong_header = Capsule(FW_UPDATE_CAPSULE_GUID, image, 0x10000);
  EXPECT_EQ(ToBytes(Find({Bytes(20), cut_off, overlong_header, image})), image);
  EXPECT_EQ(ToBytes(Find({Capsule(FW_UPDATE_CAPSULE_GUID, image)})), image);
  EXPECT_EQ(GetBootMode(), BOOT_IN_RECOVERY_MODE);

  firmware.variables.Set(kFwUpdCapGuid, kVolatileBootOnly, SETUP_VARIABLE_GUID);
  EXPECT_TRUE(FindUpdateCapsule().empty());
  EXPECT_EQ(ToBytes(Find({Capsule(SETUP_VARIABLE_GUID, image)})), image);
}

TEST_F(CapsuleTest, ABlockShorterThanItsHeaderEndsTheList) {
  EXPECT_TRUE(Find({image}, {{}, 0}).empty());
  EXPECT_EQ(ToBytes(Find({image}, {EFI_HOB_TYPE_UEFI_CAPSULE, 8})), image);
}

}  // namespace
}  // namespace orvo::test
