// The vendor of the variables that the graphical setup keeps for itself.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

inline constexpr EFI_GUID SETUP_GUI_VARIABLE_GUID = Guid("4034591C-48EA-4CDC-864F-E7CB61CFD0F2");

}  // namespace orvo
