// Deletes options in setup. Like any other change, a deletion reaches NVRAM with the next save and
// is undone by a discard.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// Each tells the user in a message box. A legacy option is the board's, and is left alone.
EFI_STATUS DeleteBootOption(uint16_t number);
EFI_STATUS DeleteDriverOption(uint16_t number);

}  // namespace orvo
