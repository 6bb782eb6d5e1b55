// The readouts beside the memory-timing and voltage questions: what the hardware really runs with.
// A question is known by the string id of its prompt.
#pragma once

#include <optional>
#include <string>

#include "platform/protocols/board_registers.h"
#include "platform/uefi/hii.h"

namespace orvo {

enum class ReadoutType : uint8_t { kChannelA, kChannelB, kFixed = 4, kVoltage = 255 };

// The type of the question's last readout: kChannelB for one that has both channels, or kVoltage.
// It also notes which channels have memory, which the texts go by.
std::optional<ReadoutType> FindDramReadoutItem(EFI_STRING_ID prompt);

// Empty for a channel without memory.
std::u16string FormatDramReadout(EFI_STRING_ID prompt, ReadoutType type);

struct ReadoutRegister {
  ReadoutPath path = {};
  bool high_flag = false;
};

ReadoutRegister ReadBoardRegister83B0();

}  // namespace orvo
