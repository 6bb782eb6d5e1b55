// The settings that a deployment changes.
#pragma once

#include <cstdint>

namespace orvo::settings {

// The version line prints these in hexadecimal, so they are written as they are to be read.
inline constexpr uint32_t kMajorVersion = 0x1;
inline constexpr uint32_t kMinorVersion = 0x00;
inline constexpr uint32_t kBuildNumber = 0x0100;
inline constexpr uint32_t kBuildYear = 0x2018;

}  // namespace orvo::settings
