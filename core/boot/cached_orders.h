// The boot, driver and legacy device orders as the variable cache holds them, with the spare option
// number in place of each disabled entry, and what a question's answer does to them.
#pragma once

#include "core/boot/load_options.h"
#include "core/variables/variable_index.h"
#include "platform/uefi/pool.h"

namespace orvo {

// Turns a stored order into a cached one. Other variables are left alone.
void MarkDisabledEntries(VariableIndex index, MutableBytes value);

// The cached boot or driver order with one entry for each option: the enabled options, a mark for
// each disabled one, then the hidden. The cache itself may say less, when it was filled from
// defaults that are older than an option; such an option stays enabled or disabled as it was.
std::vector<uint16_t> CachedOrder(const LoadOptionList& options);

// Has the cache hold just that.
void SettleCachedOrder(const LoadOptionList& options);

// Without a cached LegacyDevOrder, the stored one answers.
std::optional<LegacyDevOrderGroup> CachedGroup(const BootOptionRecord& option);

// The whole cached order after `choice`, an option or the spare number, was chosen for the position
// at this byte offset.
EFI_STATUS MergeBootOrderValue(uint16_t choice, size_t offset, Buffer& order);
EFI_STATUS MergeDriverOrderValue(uint16_t choice, size_t offset, Buffer& order);

}  // namespace orvo
