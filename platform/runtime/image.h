// What the runtime and the program that it starts expect of each other.
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

namespace orvo {

// Defined by each driver and application. It runs once the image is relocated, the firmware's
// tables are bound and the static constructors have run. When a driver's fails, or an
// application's returns, every ModuleState is released before the firmware unloads the image.
EFI_STATUS ImageMain();

// Gives the firmware back the pages that the heap keeps for blocks to come. The runtime does so
// after releasing the module states; an image that releases them on unloading does so too.
void GiveBackSpareMemory();

// Reports a fault from which there is no way back, on the console and the debug channel, and stops.
[[noreturn]] void Halt(std::string_view reason);

}  // namespace orvo
