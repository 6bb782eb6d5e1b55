// The value of a Boot#### or Driver#### variable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uefi/device_path.h"

namespace orvo {

struct LoadOption {
  uint32_t attributes = 0;
  std::u16string description;
  DevicePath path;
  // What follows the first path in the list. A legacy option names its first device there.
  std::optional<DevicePath> second_path;
  std::vector<uint8_t> optional_data;
};

// Nothing unless the description, the list of paths and every node of its first path lie inside
// the bytes.
std::optional<LoadOption> ParseLoadOption(ByteView bytes);

std::vector<uint8_t> LoadOptionBytes(const LoadOption& option);

// "Boot" and 0x1A give "Boot001A".
std::u16string NumberedVariableName(std::u16string_view prefix, uint16_t number);

// The number in such a name, whose digits may be in either case.
std::optional<uint16_t> NumberInVariableName(std::u16string_view prefix, std::u16string_view name);

}  // namespace orvo
