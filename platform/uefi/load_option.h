// The value of a Boot#### or Driver#### variable, and the head of a Key#### variable.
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

// The head of a Key#### variable, which its keys follow: the shift keys to hold, and the Boot####
// option that the keys start while it has the same CRC.
struct [[gnu::packed]] KeyOption {
  uint32_t revision : 8;
  uint32_t shift : 1;
  uint32_t control : 1;
  uint32_t alt : 1;
  uint32_t logo : 1;
  uint32_t menu : 1;
  uint32_t system_request : 1;
  uint32_t : 16;
  uint32_t key_count : 2;
  uint32_t option_crc;
  uint16_t option;
};
static_assert(sizeof(KeyOption) == 10);

// "Boot" and 0x1A give "Boot001A".
std::u16string NumberedVariableName(std::u16string_view prefix, uint16_t number);

// The number in such a name, whose digits may be in either case.
std::optional<uint16_t> NumberInVariableName(std::u16string_view prefix, std::u16string_view name);

}  // namespace orvo
