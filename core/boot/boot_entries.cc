#include "core/boot/boot_entries.h"

#include "core/boot/cached_orders.h"

namespace orvo {
namespace {

size_t EntriesOf(const BootOptionRecord& option) {
  return option.IsLegacy() ? option.devices.size() : 1;
}

}  // namespace

size_t CountBootEntries() {
  size_t count = 0;
  for (const BootOptionRecord& option : BootOptions().records) count += EntriesOf(option);
  return count;
}

std::optional<BootEntry> FindBootEntry(size_t entry) {
  for (const BootOptionRecord& option : BootOptions().records) {
    if (entry < EntriesOf(option)) return BootEntry{&option, entry};
    entry -= EntriesOf(option);
  }
  return std::nullopt;
}

std::optional<std::u16string_view> GetBootEntryName(size_t entry) {
  const std::optional<BootEntry> found = FindBootEntry(entry);
  if (!found || found->option->IsHidden()) return std::nullopt;
  const BootOptionRecord& option = *found->option;
  return option.IsLegacy() ? option.devices[found->device].name : option.description;
}

bool IsBootEntryDisabled(size_t entry) {
  const std::optional<BootEntry> found = FindBootEntry(entry);
  if (!found) return false;
  return found->option->IsLegacy() ? IsLegacyDeviceDisabled(*found->option, found->device)
                                   : IsOptionDisabled(*found->option);
}

bool IsOptionDisabled(const BootOptionRecord& option) {
  // The cached order never marks a hidden option.
  if (option.IsHidden()) return !option.IsActive();
  return !Holds(CachedOrder(BootOptions()), option.number);
}

bool IsLegacyDeviceDisabled(const BootOptionRecord& option, size_t device) {
  const std::optional<LegacyDevOrderGroup> group = CachedGroup(option);
  return IsOptionDisabled(option) || !group || device >= option.devices.size() ||
         !Holds(group->entries, option.devices[device].bbs_index);
}

bool IsFirstLegacyDeviceEnabled(const BootOptionRecord& option) {
  const std::optional<LegacyDevOrderGroup> group = CachedGroup(option);
  return group && !IsDisabledEntry(group->entries.front());
}

}  // namespace orvo
