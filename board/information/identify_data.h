// What a drive says of itself in answer to ATA's IDENTIFY.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/bytes.h"

namespace orvo {

inline constexpr size_t kIdentifyDataSize = 512;

struct DriveIdentity {
  std::string model;  // Printable ASCII.
  bool is_atapi = false;
  uint64_t bytes = 0;  // Of an ATA drive.
};

// Nothing when the data is cut short.
std::optional<DriveIdentity> ParseIdentifyData(ByteView data);

// The model as a drive spells it, blank-padded, made safe to show.
std::string DriveModel(std::string_view spelt);

}  // namespace orvo
