// Unpacks the first entry of a ZIP archive (the format of PKWARE's APPNOTE): stored or deflated,
// with its sizes in the local header, in a Zip64 field, or behind the data and in the directory.
#pragma once

#include <string>

#include "platform/uefi/pool.h"

namespace orvo {

inline constexpr char16_t kDefaultDownloadFileName[] = u"\\Download.zip";

struct UnzippedRom {
  Buffer image;

  // Safe to create in the root of a drive: the entry's name without its folders, or the default.
  std::u16string outFileName;
};

// Fails with EFI_VOLUME_CORRUPTED when sizes and data disagree, with EFI_UNSUPPORTED for an entry
// packed or locked in another way, and with EFI_CRC_ERROR.
EFI_STATUS UnzipRom(ByteView archive, size_t max_image_size, UnzippedRom& rom);

}  // namespace orvo
