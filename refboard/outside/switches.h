// The board's switches: named values that are set outside the machine before it is powered on.
//
// The switch NAME is QEMU's firmware configuration file "opt/orvo/NAME", as in
//   ./run -- -fw_cfg opt/orvo/console-control,string=off
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/pool.h"

namespace orvo::refboard {

// Empty when the switch is not set.
Buffer SwitchBytes(std::string_view name);
std::string SwitchText(std::string_view name);

std::optional<uint64_t> SwitchNumber(std::string_view name);

// Every value but "off" is on.
bool SwitchIsOn(std::string_view name, bool when_unset = false);

// Decimal, or hexadecimal after "0x".
std::optional<uint64_t> ParseNumber(std::string_view text);

}  // namespace orvo::refboard
