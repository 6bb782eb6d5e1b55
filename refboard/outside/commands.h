// Command lines that reach the running board from outside, over the third serial port. The log
// answers each with "command: done" or "command: refused".
#pragma once

#include <span>
#include <string_view>

#include "platform/uefi/types.h"

namespace orvo::refboard {

// Gets the words after the command's name, at TPL_CALLBACK. False refuses them.
using CommandHandler = bool (*)(std::span<const std::string_view> arguments);

// The name must outlive the board.
void AddCommand(std::string_view name, CommandHandler handler);

EFI_STATUS StartCommandPort();

}  // namespace orvo::refboard
