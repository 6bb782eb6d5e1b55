// The stored values of the listed variables, in NVRAM or with the drivers that own them.
#pragma once

#include "core/setup_data/records.h"
#include "platform/uefi/pool.h"

namespace orvo {

// False for a variable that is reached through its driver's configuration access.
bool IsNvramVariable(VariableIndex index, const VariableRecord& record);

// Whether NVRAM holds the variable, without reading it. A store that cannot tell may hold it.
bool IsInNvram(VariableIndex index);

// Empty when the variable does not exist, or cannot be read.
Buffer ReadVariableByIndex(VariableIndex index);

// Stores the value, unless the record forbids it, and reads the variable cache's entry anew.
EFI_STATUS WriteVariableByIndex(VariableIndex index, ByteView value);

}  // namespace orvo
