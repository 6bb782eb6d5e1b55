// How volumes, files and sections lie in a firmware image, and checked readers for each.
#pragma once

#include <optional>

#include "platform/uefi/firmware_volume.h"

namespace orvo {

enum EFI_FV_FILETYPE : uint8_t {
  EFI_FV_FILETYPE_RAW = 0x01,
  EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B,
  EFI_FV_FILETYPE_FFS_PAD = 0xF0,
};

struct FirmwareVolume {
  size_t size;
  ByteView files;
};

struct FirmwareFile {
  EFI_GUID name;
  EFI_FV_FILETYPE type;
  ByteView body;
};

struct FirmwareSection {
  EFI_SECTION_TYPE type;
  ByteView bytes;  // With the header.
  ByteView body;
};

// Nothing unless the region starts with a volume that lies within it.
std::optional<FirmwareVolume> ParseFirmwareVolume(ByteView region);

// Each takes the first off a run. Nothing at the run's end, and at one that does not fit into it.
std::optional<FirmwareFile> TakeFirmwareFile(ByteView& files);
std::optional<FirmwareSection> TakeFirmwareSection(ByteView& sections);

}  // namespace orvo
