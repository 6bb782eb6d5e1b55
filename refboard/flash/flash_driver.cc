#include "refboard/flash/flash_driver.h"

#include "platform/protocols/flash.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/runtime/time_stamp.h"
#include "platform/uefi/protocol.h"
#include "refboard/flash/flash_part.h"
#include "refboard/flash/update_image.h"

namespace orvo::refboard {
namespace {

constexpr uint32_t kSectorCount = kFlashSize / FlashPart::kSectorSize;

enum Result : uint32_t { kDone, kFailed };

struct Driver {
  UpdateImage image;
  uint32_t options = 0;
  uint32_t remaining_work = kSectorCount;
  FlashImageInfo info = {.options = &options, .remaining_work = &remaining_work};
  FlashProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<Driver> g_driver;

Result Fail(const char* reason) {
  g_driver->info.failure = reason;
  DebugPrint("flash: failed: %a\n", reason);
  return kFailed;
}

uint32_t EFIAPI Validate(const void* file, FlashProtocol::Progress, size_t) {
  Driver& driver = *g_driver;
  std::optional<UpdateImage> image = VerifyUpdateImage(file);
  if (!image || driver.options != kFlashOptions) return kFailed;
  driver.image = std::move(*image);
  driver.info.version_high = driver.image.version_high.c_str();
  driver.info.version_low = driver.image.version_low.c_str();
  driver.info.date = driver.image.date.c_str();
  driver.remaining_work = kSectorCount;
  DebugPrint("flash: accepted version %a%a\n", driver.image.version_high, driver.image.version_low);
  return kDone;
}

Result WriteSectors(FlashPart& part, ByteView content, FlashProtocol::Progress progress) {
  const uint64_t start = ReadTimeStampCounter();
  uint64_t in_progress = 0;
  for (uint32_t sector = 0; sector < kSectorCount; ++sector) {
    const ByteView bytes = Clip(content, sector * FlashPart::kSectorSize, FlashPart::kSectorSize);
    if (!part.ProgramSector(sector, bytes)) return Fail("A sector could not be written.");
    --g_driver->remaining_work;
    const uint64_t before = ReadTimeStampCounter();
    progress();
    in_progress += ReadTimeStampCounter() - before;
  }
  if (!part.Flush()) return Fail("The flash part did not finish writing.");
  DebugPrint("flash: written in %ld ticks, %ld of them for the progress\n",
             ReadTimeStampCounter() - start, in_progress);
  return kDone;
}

// It takes nobody's word that the image was validated.
uint32_t EFIAPI Flash(const void* file, FlashProtocol::Progress progress, size_t argument) {
  if (Validate(file, progress, argument) != kDone) return Fail("The image is not for this board.");
  std::optional<FlashPart> part = FlashPart::Find();
  if (!part) return Fail("The flash part does not answer.");
  DebugPrint("flash: writing\n");
  return WriteSectors(*part, g_driver->image.content, progress);
}

}  // namespace

EFI_STATUS StartFlashDriver() {
  Driver& driver = *g_driver;
  driver.info.model = kBoardModel;
  driver.protocol = {.info = &driver.info, .Flash = Flash, .Validate = Validate};
  return driver.published.Install(&driver.protocol, ImageHandle());
}

}  // namespace orvo::refboard
