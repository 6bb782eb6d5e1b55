// What the runtime and the program that it starts expect of each other.
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

namespace orvo {

// Defined by each driver and application. It runs once the image is relocated, the firmware's
// tables are bound and the static constructors have run. When a driver's fails, or an
// application's returns, every ModuleState is released before the firmware unloads the image.
EFI_STATUS ImageMain();

// Reports a fault from which there is no way back, on the console and the debug channel, and stops.
[[noreturn]] void Halt(std::string_view reason);

}  // namespace orvo
