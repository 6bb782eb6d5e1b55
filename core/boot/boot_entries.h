// The entries of the boot menus. They are numbered over the boot option list, in its own order: one
// for a UEFI option, and one for each device of a legacy option. Hidden and disabled ones count
// too.
#pragma once

#include <optional>
#include <string_view>

#include "core/boot/load_options.h"

namespace orvo {

struct BootEntry {
  const BootOptionRecord* option;
  size_t device;  // Of a legacy option.
};

size_t CountBootEntries();
std::optional<BootEntry> FindBootEntry(size_t entry);

// Borrowed from the option list. Nothing for a hidden entry.
std::optional<std::u16string_view> GetBootEntryName(size_t entry);

// These follow the cached orders, and so what the user has changed but not yet saved.
bool IsBootEntryDisabled(size_t entry);
bool IsOptionDisabled(const BootOptionRecord& option);
bool IsLegacyDeviceDisabled(const BootOptionRecord& option, size_t device);

// Whether a legacy option has anything to boot.
bool IsFirstLegacyDeviceEnabled(const BootOptionRecord& option);

}  // namespace orvo
