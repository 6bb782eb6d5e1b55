// The board's update images, which tools/orvo/update packs: a header, and the flash part's content.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/bytes.h"

namespace orvo::refboard {

inline constexpr char kBoardModel[] = "KR7 B900-PRO2 SERIES";
inline constexpr size_t kFlashSize = 16 << 20;

struct UpdateImage {
  std::string version_high;
  std::string version_low;
  std::string date;
  ByteView content;
};

// Nothing, and a line in the log, unless it is for this board and signed with the board's key. The
// file must be as long as its capsule header claims, if it has one.
std::optional<UpdateImage> VerifyUpdateImage(const void* file);

}  // namespace orvo::refboard
