// A file that the user picks as a BIOS: the search for its driver stays inside it, and is quick.
#include <ctime>

#include "platform/uefi/decompress.h"
#include "setup_app/update/bios_image.h"
#include "setup_app/update/image_search.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr std::clock_t kTimeLimit = 10 * CLOCKS_PER_SEC;

// Stands for the firmware's decoder: a size, and bytes to copy.
EFI_STATUS EFIAPI GetInfo(EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t source_size,
                          uint32_t* size, uint32_t* scratch_size) {
  *size = ByteReader({static_cast<const uint8_t*>(source), source_size}).U32();
  *scratch_size = 1;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Decompress(EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t source_size,
                             void* out, uint32_t size, void*, uint32_t) {
  const ByteView bytes(static_cast<const uint8_t*>(source), source_size);
  CopyBytes({static_cast<uint8_t*>(out), size}, Clip(bytes, sizeof(uint32_t)));
  return EFI_SUCCESS;
}

void Fuzz(ByteView file) {
  FakeFirmware firmware;
  EFI_DECOMPRESS_PROTOCOL decompress{GetInfo, Decompress};
  firmware.protocols.Provide(&decompress);
  const std::clock_t start = std::clock();

  ImageSearch search;
  const std::optional<FirmwareSection> program = search.FindSectionOfType(
      FirmwareImageIn(file).value_or(ByteView()), UPDATER_DRIVER_FILE_GUID, EFI_SECTION_PE32);
  // The copy shows the sanitizer every byte.
  if (program) Check(ToBytes(program->bytes).size() >= program->body.size() + 4);
  Check(std::clock() - start < kTimeLimit);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
