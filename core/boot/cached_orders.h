// The boot, driver and legacy device orders as the variable cache holds them, with the spare option
// number in place of each disabled entry, and what a question's answer does to them.
#pragma once

#include "core/variables/variable_index.h"
#include "platform/uefi/pool.h"

namespace orvo {

// Turns a stored order into a cached one. Other variables are left alone.
void MarkDisabledEntries(VariableIndex index, MutableBytes value);

// The whole cached order after `choice`, an option or the spare number, was chosen for the position
// at this byte offset.
EFI_STATUS MergeBootOrderValue(uint16_t choice, size_t offset, Buffer& order);
EFI_STATUS MergeDriverOrderValue(uint16_t choice, size_t offset, Buffer& order);

}  // namespace orvo
