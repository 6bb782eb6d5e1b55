#include "core/defaults/default_legacy_order.h"

#include <algorithm>

#include "core/boot/legacy_bios.h"
#include "platform/protocols/legacy_dev_order.h"

namespace orvo {
namespace {

// USB drives are hard disks to the Legacy BIOS, but have a group of their own.
bool IsUsbDiskGroup(const BbsInfo& bbs, const LegacyDevOrderGroup& group) {
  if (group.type != BBS_HARDDISK || group.entries.empty()) return false;
  const BBS_TABLE* device = bbs.Find(BbsIndexOf(group.entries.front()));
  return device != nullptr && IsUsbDevicePath(device->DeviceHandle);
}

}  // namespace

bool IsUsbDevicePath(EFI_HANDLE device) {
  const std::optional<DevicePathView> path =
      device ? DevicePathView::OfHandle(device) : std::nullopt;
  return path && (path->Find(kUsbNode) || path->Find(kUsbClassNode) || path->Find(kUsbWwidNode));
}

Buffer MapLegacyDevOrderToBbs(ByteView image) {
  BbsInfo bbs;
  if (image.empty() || Failed(GetBbsInfo(bbs))) return {};
  Buffer stored = ReadVariableAlloc(kLegacyDevOrder);
  const std::vector<LegacyDevOrderGroup> defaults = ParseLegacyGroups(image);
  if (stored.size() != image.size() || LegacyGroupsBytes(defaults).size() != image.size())
    return {};

  std::vector<LegacyDevOrderGroup> mapped;
  for (const LegacyDevOrderGroup& group : ParseLegacyGroups(stored.view())) {
    const auto like = std::find_if(defaults.begin(), defaults.end(), [&](const auto& candidate) {
      return candidate.type == group.type &&
             IsUsbDiskGroup(bbs, candidate) == IsUsbDiskGroup(bbs, group);
    });
    if (like != defaults.end()) mapped.push_back(*like);
  }
  const std::vector<uint8_t> bytes = LegacyGroupsBytes(mapped);
  return bytes.size() == image.size() ? Buffer::CopyOf(bytes) : std::move(stored);
}

}  // namespace orvo
