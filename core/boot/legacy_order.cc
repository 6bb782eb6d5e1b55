#include "core/boot/legacy_order.h"

#include "core/boot/cached_orders.h"
#include "core/boot/legacy_bios.h"
#include "core/boot/legacy_names.h"
#include "core/boot/load_options.h"
#include "core/boot/order_edit.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/boot_manager.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

using Group = LegacyDevOrderGroup;

// An option with the group that it is to have.
struct Claim {
  BootOptionRecord* option;
  std::optional<Group> group;
};

// The legacy options in the boot order, and then those that it lacks.
std::vector<Claim> LegacyOptionsIn(std::vector<uint16_t> order) {
  for (const BootOptionRecord& option : BootOptions().records) order.push_back(option.number);
  std::vector<uint16_t> seen;
  std::vector<Claim> claims;
  for (const uint16_t number : order) {
    BootOptionRecord* option = BootOptions().Find(number);
    if (option == nullptr || !option->IsLegacy() || Holds(seen, number)) continue;
    seen.push_back(number);
    claims.push_back({option, std::nullopt});
  }
  return claims;
}

std::vector<uint8_t> ValueOf(std::span<const Claim> claims) {
  ByteWriter value;
  for (const Claim& claim : claims) value.Append(claim.group->Bytes());
  return value.Take();
}

void RecordGroupOffsets(std::span<const Claim> claims) {
  size_t offset = 0;
  for (const Claim& claim : claims) {
    claim.option->group_offset = offset;
    offset += claim.group->byte_size();
  }
}

// A device that could not be listed counts as listed, or it could never stay disabled.
bool IsInDisabledDevs(const std::optional<DevicePathView>& device, ByteView disabled_devs) {
  if (!device) return true;
  while (const std::optional<DevicePathView> listed = DevicePathView::Check(disabled_devs)) {
    if (*listed == *device) return true;
    disabled_devs = disabled_devs.subspan(listed->bytes().size());
  }
  return false;
}

// BBS indexes change as devices come and go, so a mark holds only for a device that is listed.
void RepairEntries(Group& group, const BbsInfo& bbs, ByteView disabled_devs) {
  std::vector<uint16_t> seen;
  std::vector<uint16_t> entries;
  for (const uint16_t entry : group.entries) {
    const uint16_t index = BbsIndexOf(entry);
    if (bbs.Find(index) == nullptr || Holds(seen, index)) continue;
    seen.push_back(index);
    const bool disabled = IsDisabledEntry(entry) && group.type != BBS_EMBED_NETWORK &&
                          IsInDisabledDevs(bbs.PathOf(index), disabled_devs);
    entries.push_back(disabled ? index | kLegacyDisabledMark : index);
  }
  MoveToEnd(entries, IsDisabledEntry);
  group.entries = std::move(entries);
}

// Whether the group holds the device that the option names in its second path.
bool MatchBbsEntry(const BootOptionRecord& option, const Group& group, const BbsInfo& bbs) {
  return option.second_path &&
         std::any_of(group.entries.begin(), group.entries.end(), [&](uint16_t entry) {
           return bbs.PathOf(BbsIndexOf(entry)) == option.second_path->view();
         });
}

bool HoldsNamedDevice(const Claim& claim, const Group& group, const BbsInfo& bbs) {
  return group.type == claim.option->BbsType() && MatchBbsEntry(*claim.option, group, bbs);
}

// The group that an option takes for the device that it names. Only where one group alone holds the
// device, and no other option names one of that group's, does the choice not hang on the order,
// which a save may change; else a boot could give the group to another option than the save did.
std::optional<size_t> GroupOfNamedDevice(const Claim& claim, std::span<const Claim> claims,
                                         std::span<const Group> groups, const BbsInfo& bbs) {
  const auto holds = [&](const Group& group) { return HoldsNamedDevice(claim, group, bbs); };
  const auto found = std::ranges::find_if(groups, holds);
  if (found == groups.end() || std::any_of(std::next(found), groups.end(), holds)) {
    return std::nullopt;
  }
  const auto names_one = [&](const Claim& other) { return HoldsNamedDevice(other, *found, bbs); };
  if (std::ranges::count_if(claims, names_one) > 1) return std::nullopt;
  return static_cast<size_t>(found - groups.begin());
}

// Options that name a device choose first. The others take what is left of their type, in order,
// which is the order that a save stores.
void ClaimGroups(std::span<Claim> claims, std::span<const Group> groups, const BbsInfo& bbs) {
  std::vector<bool> taken(groups.size());
  const auto take = [&](Claim& claim, size_t index) {
    claim.group = groups[index];
    taken[index] = true;
  };
  for (Claim& claim : claims) {
    if (const std::optional<size_t> index = GroupOfNamedDevice(claim, claims, groups, bbs)) {
      take(claim, *index);
    }
  }
  for (Claim& claim : claims) {
    for (size_t index = 0; index < groups.size() && !claim.group; ++index) {
      const Group& group = groups[index];
      if (!taken[index] && group.type == claim.option->BbsType() && !group.entries.empty()) {
        take(claim, index);
      }
    }
  }
}

void NameDevices(const Claim& claim, const BbsInfo& bbs) {
  claim.option->devices.clear();
  for (const uint16_t entry : claim.group->entries) {
    claim.option->devices.push_back({BbsIndexOf(entry), LegacyDeviceName(bbs, BbsIndexOf(entry))});
  }
}

EFI_STATUS RebuildGroups(const BbsInfo& bbs, std::vector<uint16_t>& boot_order, size_t& count) {
  uint32_t attributes = kStoredRuntime;
  const Buffer stored = ReadVariableAlloc(kLegacyDevOrder, &attributes);
  if (!stored || boot_order.empty()) return EFI_SUCCESS;
  std::vector<Group> groups = ParseLegacyGroups(stored.view());
  const bool malformed = LegacyGroupsBytes(groups).size() != stored.size();
  const Buffer disabled_devs = ReadVariableAlloc(kDisabledDevs);
  for (Group& group : groups) RepairEntries(group, bbs, disabled_devs.view());

  // The stored groups are in the stored order, which the repair may have changed.
  std::vector<Claim> claims = LegacyOptionsIn(StoredOrder(BootOptions()));
  ClaimGroups(claims, groups, bbs);
  std::ranges::sort(claims, {}, [&boot_order](const Claim& claim) {
    return std::ranges::find(boot_order, claim.option->number);
  });
  std::vector<uint16_t> orphans;
  std::erase_if(claims, [&orphans](const Claim& claim) {
    if (!claim.group) orphans.push_back(claim.option->number);
    return !claim.group;
  });
  // Their groups may lie in the part that cannot be read.
  if (malformed && !orphans.empty()) return EFI_VOLUME_CORRUPTED;

  const EFI_STATUS status = WriteVariable(kLegacyDevOrder, attributes, ValueOf(claims));
  if (Failed(status)) return status;
  RecordGroupOffsets(claims);
  for (const Claim& claim : claims) NameDevices(claim, bbs);
  count = claims.size();

  // Only the order loses an option without a group: its Boot#### and its place in setup's lists
  // stay.
  std::erase_if(boot_order, [&](uint16_t number) { return Holds(orphans, number); });
  for (const uint16_t number : orphans) BootOptions().Find(number)->lacks_group = true;
  return status;
}

// The group as it is stored, with each of the option's devices once. The marks among the entries
// stand for the devices that they leave out.
Group StoredGroup(const BootOptionRecord& option, std::span<const uint16_t> entries) {
  Group group{option.BbsType(), {}};
  for (const uint16_t entry : entries) {
    if (option.FindDevice(entry) && !Holds(group.entries, entry)) group.entries.push_back(entry);
  }
  ptrdiff_t marks = std::count_if(entries.begin(), entries.end(), IsDisabledEntry);
  for (const LegacyDeviceEntry& device : option.devices) {
    if (Holds(group.entries, device.bbs_index)) continue;
    group.entries.push_back(marks-- > 0 ? device.bbs_index | kLegacyDisabledMark
                                        : device.bbs_index);
  }
  MoveToEnd(group.entries, IsDisabledEntry);
  return group;
}

std::vector<uint8_t> DisabledDevicePaths(std::span<const Claim> claims, const BbsInfo& bbs) {
  ByteWriter paths;
  for (const Claim& claim : claims) {
    for (const uint16_t entry : claim.group->entries) {
      const std::optional<DevicePathView> path = bbs.PathOf(BbsIndexOf(entry));
      if (IsDisabledEntry(entry) && path) paths.Append(path->bytes());
    }
  }
  return paths.Take();
}

}  // namespace

EFI_STATUS RebuildLegacyDevOrder(std::vector<uint16_t>& boot_order) {
  BbsInfo bbs;
  if (const EFI_STATUS status = GetBbsInfo(bbs); Failed(status)) return status;
  size_t count = 0;
  const EFI_STATUS status = RebuildGroups(bbs, boot_order, count);
  WriteCount(kLegacyDev, count);
  WriteCount(kLegacyGroup, 0);
  return status;
}

// Each group takes the place of the option's present one, so the offsets stay good for a discard.
EFI_STATUS SortLegacyDevOrderByBootOrder(Buffer& cached, ByteView image) {
  BbsInfo bbs;
  if (const EFI_STATUS status = GetBbsInfo(bbs); Failed(status)) return status;
  const std::vector<Group> defaults = ParseLegacyGroups(image);
  for (const BootOptionRecord& option : BootOptions().records) {
    if (option.devices.empty()) continue;
    const auto found = std::find_if(defaults.begin(), defaults.end(), [&](const Group& group) {
      return group.type == option.BbsType() && Holds(group.entries, option.devices[0].bbs_index);
    });
    if (found == defaults.end()) continue;
    CopyBytes(Clip(cached.bytes(), option.group_offset),
              StoredGroup(option, found->entries).Bytes());
  }
  if (!SameBytes(cached.view(), ReadVariableAlloc(kLegacyDevOrder).view())) {
    SignalProtocolEvent(BOOT_ORDER_CHANGED_GUID);
  }
  MarkDisabledEntries(var::kLegacyDevOrder, cached.bytes());
  return EFI_SUCCESS;
}

EFI_STATUS SaveBootOrderChanges() {
  std::vector<Claim> claims = LegacyOptionsIn(StoredOrder(BootOptions()));
  std::erase_if(claims, [](const Claim& claim) { return claim.option->devices.empty(); });
  if (claims.empty()) return EFI_SUCCESS;
  BbsInfo bbs;
  if (const EFI_STATUS status = GetBbsInfo(bbs); Failed(status)) return status;

  uint32_t attributes = kStoredRuntime;
  const Buffer stored = ReadVariableAlloc(kLegacyDevOrder, &attributes);
  for (auto& [option, group] : claims) {
    group = option->GroupIn(CachedBytes(var::kLegacyDevOrder));
    if (!group) group = option->GroupIn(stored.view());
    group = StoredGroup(*option, group.value_or(Group()).entries);
  }

  std::vector<uint8_t> value = ValueOf(claims);
  if (!SameBytes(value, stored.view())) SignalProtocolEvent(BOOT_ORDER_CHANGED_GUID);
  EFI_STATUS status = WriteVariable(kLegacyDevOrder, attributes, value);
  if (Failed(status)) return status;
  RecordGroupOffsets(claims);
  MarkDisabledEntries(var::kLegacyDevOrder, value);
  status = ReplaceCachedVariable(var::kLegacyDevOrder, value);
  return FirstError(
      status, WriteVariable(kDisabledDevs, kStoredBootOnly, DisabledDevicePaths(claims, bbs)));
}

}  // namespace orvo
