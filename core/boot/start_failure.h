// Tells the user that a boot option that they chose did not start, and why, before the boot goes
// on with the next one.
#pragma once

#include <string_view>

#include "core/post/timed_message.h"
#include "platform/uefi/types.h"

namespace orvo {

void ShowStartFailure(std::u16string_view option, EFI_STATUS status);

// Why the option did not start, as a sentence that names it.
Wording StartFailureWording(std::u16string_view option, EFI_STATUS status);

}  // namespace orvo
