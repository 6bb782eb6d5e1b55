#include "setup_app/update/bios_image.h"

#include "platform/protocols/update_capsule.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/protocol.h"
#include "setup_app/update/image_search.h"

namespace orvo {
namespace {

constexpr size_t kLongestDriverText = 255;

void EFIAPI IgnoreProgress() {}

std::string DriverText(const char* text) {
  std::string copy;
  while (text != nullptr && *text != 0 && copy.size() < kLongestDriverText) copy += *text++;
  return copy;
}

bool IsUsable(const FlashProtocol& flash) {
  return flash.Flash != nullptr && flash.Validate != nullptr && flash.info != nullptr &&
         flash.info->options != nullptr && flash.info->remaining_work != nullptr;
}

// Starts the file's driver, once the platform has vouched for the file.
ImageVerdict CheckBiosImage(ByteView file, CarriedDriver& driver) {
  const std::optional<ByteView> image = FirmwareImageIn(file);
  if (!image) return ImageVerdict::kNotABios;
  ImageSearch search;
  const std::optional<FirmwareSection> program =
      search.FindSectionOfType(*image, UPDATER_DRIVER_FILE_GUID, EFI_SECTION_PE32);
  if (!program || program->body.empty()) return ImageVerdict::kNotABios;

  // Nothing else vouches for the driver before it runs, so without the platform's own flash
  // protocol no image is taken.
  auto* const resident = LocateProtocol<FlashProtocol>();
  if (resident == nullptr) return ImageVerdict::kNotABios;
  if (Failed(ValidateBiosImage(file, *resident))) return ImageVerdict::kNotProper;
  return Failed(driver.Start(program->body)) ? ImageVerdict::kNotABios : ImageVerdict::kAccepted;
}

}  // namespace

std::optional<ByteView> FirmwareImageIn(ByteView file) {
  ByteReader in(file);
  const auto header = in.Read<EFI_CAPSULE_HEADER>();
  if (header.CapsuleGuid != FW_CAPSULE_HEADER_GUID) return file;
  if (header.CapsuleImageSize > file.size()) return std::nullopt;
  // No validation covers what lies beyond the claim, so no driver may come from there.
  if (header.CapsuleImageSize < file.size()) return file.first(header.CapsuleImageSize);
  return Clip(file, in.U16());
}

EFI_STATUS ValidateBiosImage(ByteView file, FlashProtocol& flash) {
  if (!IsUsable(flash)) return EFI_UNSUPPORTED;
  *flash.info->options = kFlashOptions;
  return flash.Validate(file.data(), IgnoreProgress, kFlashArgument) == 0 ? EFI_SUCCESS
                                                                          : EFI_UNSUPPORTED;
}

ImageVerdict AdmitBiosImage(ByteView file, CarriedDriver& driver) {
  const ImageVerdict verdict = CheckBiosImage(file, driver);
  if (verdict != ImageVerdict::kAccepted) return verdict;
  FlashProtocol* const carried = LocateFlashProtocol();
  if (carried != nullptr && !Failed(ValidateBiosImage(file, *carried))) return verdict;
  driver.Stop();
  return ImageVerdict::kNotProper;
}

FlashProtocol* LocateFlashProtocol() {
  auto* const flash = LocateProtocol<FlashProtocol>();
  return flash != nullptr && IsUsable(*flash) ? flash : nullptr;
}

BiosInfo::BiosInfo(const FlashImageInfo& info)
    : model(DriverText(info.model)),
      version(DriverText(info.version_high) + DriverText(info.version_low)),
      date(DriverText(info.date)),
      failure(DriverText(info.failure)) {}

}  // namespace orvo
