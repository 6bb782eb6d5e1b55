// The key-code protocol, over the console's Simple Text Input Ex.
//
// With the switch "trace-keys" the log says when a key was read, never which, so that whoever
// types from outside can keep in step with the reader.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartKeyCode();

// Is read as the next key. A reader that is more than one key behind loses the earlier.
void TypeCharacter(char16_t character);

}  // namespace orvo::refboard
