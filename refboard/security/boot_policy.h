// The board's boot policy: POST asks for a password only when the user has chosen that in setup.
//
//   policy-password   on: it always asks
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartBootPolicy();

}  // namespace orvo::refboard
