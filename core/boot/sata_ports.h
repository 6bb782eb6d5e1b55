// Which of the board's connectors a drive is plugged into.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/types.h"

namespace orvo {

// The SATA connectors are ports 0 to 5.
inline constexpr uint8_t kFirstM2Port = 6;
inline constexpr uint8_t kSecondM2Port = 7;

// By channel of the chipset's controller, which is wired out of order.
inline constexpr uint8_t kChipsetPorts[] = {0, 1, 4, 5, 2, 3, kSecondM2Port, kSecondM2Port};

// In IDE mode the last two connectors are served by a function of their own.
inline constexpr uint8_t kSecondIdeFunction = 5;
inline constexpr uint32_t kFirstIdeFunctionPorts = 4;

// Nothing for a drive on a controller that the board does not know.
std::optional<uint8_t> SataPortNumber(EFI_HANDLE disk);

// What is printed beside the connector: "SATA6G_1", "M.2_2".
std::u16string PortLabel(uint8_t port);

}  // namespace orvo
