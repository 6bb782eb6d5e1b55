#include "core/boot/bbs_priorities.h"

#include "core/boot/legacy_bios.h"

namespace orvo {
namespace {

// Whether a device with this priority may still be given its place.
using IsOpen = bool (*)(uint16_t priority);

void ResetPriorities(const BbsInfo& bbs) {
  for (BBS_TABLE& device : bbs.devices) {
    if (device.BootPriority < BBS_DO_NOT_BOOT_FROM) device.BootPriority = BBS_UNPRIORITIZED_ENTRY;
  }
}

void AssignGroupBbsPriorities(const BbsInfo& bbs, const BootOptionRecord& option,
                              const LegacyDevOrderGroup& group, IsOpen is_open, uint16_t& next) {
  for (const LegacyDeviceEntry& entry : option.devices) {
    BBS_TABLE* device = bbs.Find(entry.bbs_index);
    if (device != nullptr && !Holds(group.entries, entry.bbs_index)) {
      device->BootPriority = BBS_DO_NOT_BOOT_FROM;
    }
  }
  for (const uint16_t entry : group.entries) {
    BBS_TABLE* device = IsDisabledEntry(entry) ? nullptr : bbs.Find(entry);
    if (device != nullptr && is_open(device->BootPriority)) device->BootPriority = next++;
  }
}

void AssignBbsPriorities(const BbsInfo& bbs, std::span<const uint16_t> order, IsOpen is_open,
                         uint16_t next) {
  const Buffer dev_order = ReadVariableAlloc(kLegacyDevOrder);
  for (const uint16_t number : order) {
    const BootOptionRecord* option = FindBootOption(number);
    if (option == nullptr || !option->IsLegacy()) continue;
    if (const std::optional<LegacyDevOrderGroup> group = option->GroupIn(dev_order.view())) {
      AssignGroupBbsPriorities(bbs, *option, *group, is_open, next);
    }
  }
}

}  // namespace

void SetBbsPrioritiesForBoot(const BootOptionRecord& option, std::span<const uint16_t> order) {
  BbsInfo bbs;
  if (Failed(GetBbsInfo(bbs))) return;
  ResetPriorities(bbs);
  AssignBbsPriorities(
      bbs, order.empty() ? std::span(&option.number, 1) : order,
      [](uint16_t priority) { return priority != 0 && priority != BBS_DO_NOT_BOOT_FROM; }, 0);
}

EFI_STATUS BootLegacyDevice(const BootOptionRecord& option, size_t device) {
  BbsInfo bbs;
  if (const EFI_STATUS status = GetBbsInfo(bbs); Failed(status)) return status;
  BBS_TABLE* first =
      device < option.devices.size() ? bbs.Find(option.devices[device].bbs_index) : nullptr;
  if (first == nullptr) return EFI_NOT_FOUND;
  ResetPriorities(bbs);
  first->BootPriority = 0;
  AssignBbsPriorities(
      bbs, StoredOrder(BootOptions()),
      [](uint16_t priority) { return priority == BBS_UNPRIORITIZED_ENTRY; }, 1);
  return EFI_SUCCESS;
}

}  // namespace orvo
