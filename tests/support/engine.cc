#include "tests/support/engine.h"

#include "core/engine/entry.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_strings.h"
#include "embedded/DriverStrings.h"
#include "platform/runtime/image.h"
#include "refboard/forms/board.forms.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {

ByteView BoardSetupData() { return refboard::board_forms::kSetupData; }

void PrepareDriver(ByteView setup_data) {
  constexpr EFI_GUID kStrings = EFI_HII_PACKAGE_LIST_HEADER::kGuid;
  FakeFirmware& firmware = Firmware();
  if (firmware.protocols.Find(ImageHandle(), kStrings) == nullptr) {
    firmware.protocols.Provide(kStrings, embedded::DriverStrings().data(), ImageHandle());
  }
  firmware.volume.RemoveFile(kDriverFile);
  if (!setup_data.empty()) {
    firmware.volume.AddFreeformSection(kDriverFile, kSetupDataSectionGuid, setup_data);
  }
}

EFI_STATUS StartEngine(ByteView setup_data) {
  PrepareDriver(setup_data);
  return ImageMain();
}

void RegisterDriverStrings() {
  if (OwnPackage() != nullptr) return;
  PrepareDriver();
  RegisterOwnStrings();
}

}  // namespace orvo::test
