// The checks that an update image must pass before any of it runs, and before it is flashed.
#pragma once

#include <optional>
#include <string>

#include "platform/protocols/flash.h"
#include "setup_app/update/carried_driver.h"

namespace orvo {

// The part of a file in which its flash driver is looked for. Nothing when the file is shorter than
// its capsule header claims.
std::optional<ByteView> FirmwareImageIn(ByteView file);

enum class ImageVerdict { kAccepted, kNotABios, kNotProper };

// For a file that FirmwareImageIn has taken. EFI_UNSUPPORTED is a refusal.
EFI_STATUS ValidateBiosImage(ByteView file, FlashProtocol& flash);

// Finds the file's driver, has the platform's flash protocol validate the file, and only then
// starts the driver in its place, which validates the file again. Without a flash protocol of the
// platform's, no file is a BIOS. Unless the file is accepted, the platform's own flash protocol is
// in place afterwards.
ImageVerdict AdmitBiosImage(ByteView file, CarriedDriver& driver);

// Null when there is none, or it lacks what the setup needs of it.
FlashProtocol* LocateFlashProtocol();

// Copies of the texts of a FlashImageInfo.
struct BiosInfo {
  explicit BiosInfo(const FlashImageInfo& info);

  std::string model;
  std::string version;
  std::string date;
  std::string failure;
};

}  // namespace orvo
