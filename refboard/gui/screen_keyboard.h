// The on-screen keyboard, as the setup's embedded component: a full keyboard for texts and a pad
// for numbers. A key is typed when the button is released on it.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartScreenKeyboard();

}  // namespace orvo::refboard
