// Creates the variables that a board's firmware has before its setup starts. One that exists is
// left alone, so the stored ones are made in the first boot and the volatile ones in each.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS CreateMissingVariables();

}  // namespace orvo::refboard
