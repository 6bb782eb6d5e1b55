// The bytes of the reference board's user profile, a ".CMO" file: a header that says which machine
// it is for, the settings, and the CRC-32 of both.
#pragma once

#include <vector>

#include "platform/protocols/setup_services.h"
#include "platform/uefi/bytes.h"

namespace orvo::refboard {

// What a machine must have in common with the one that saved a profile.
struct ProfileOrigin {
  EFI_GUID platform;
  uint32_t processor_family;
  uint32_t settings_version;
  uint32_t settings_size;
};
static_assert(sizeof(ProfileOrigin) == 28);

std::vector<uint8_t> BuildProfileFile(const ProfileOrigin& origin, ByteView settings);

struct ParsedProfile {
  ProfileVerdict verdict;
  ByteView settings = {};  // Of the size that the machine asked for; empty for a refused file.
};

ParsedProfile ParseProfileFile(ByteView file, const ProfileOrigin& machine);

}  // namespace orvo::refboard
