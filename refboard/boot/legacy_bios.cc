#include "refboard/boot/legacy_bios.h"

#include <algorithm>

#include "platform/protocols/default_orders.h"
#include "platform/protocols/legacy_dev_order.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/legacy_bios.h"
#include "platform/uefi/protocol.h"
#include "refboard/variables/board_vendor.h"

namespace orvo::refboard {
namespace {

struct Device {
  BbsDeviceType type;
  std::string_view description;  // Without one, the setup names the device by where it sits.
};

// By BBS index. The first is the floppy drive, the next four sit on two IDE channels.
constexpr uint8_t kFirstIdeDevice = 1;
constexpr uint8_t kDevicesOnChannel = 2;
constexpr Device kDevices[] = {
    {BBS_FLOPPY, "Floppy Drive A"},
    {BBS_HARDDISK, "P1: ORVO LD500 Hard Disk"},
    {BBS_HARDDISK, "P2: ORVO LD250 Hard Disk"},
    {BBS_HARDDISK, ""},
    {BBS_CDROM, "P4: ORVO DVD-RW 24X"},
    {BBS_EMBED_NETWORK, "ORVO Network Boot Agent"},
};
constexpr uint16_t kDeviceCount = std::size(kDevices);

struct Group {
  BbsDeviceType type;
  std::u16string_view description;
};

constexpr Group kGroups[] = {
    {BBS_HARDDISK, u"Hard Drive"},
    {BBS_CDROM, u"CD/DVD Drive"},
    {BBS_EMBED_NETWORK, u"Network Card"},
    {BBS_FLOPPY, u"Floppy Drive"},
};

struct LegacyBios {
  std::array<BBS_TABLE, kDeviceCount> table{};
  std::array<HDD_INFO, kDeviceCount / 2> channels{};
  std::array<DevicePath, kDeviceCount> paths;
  std::array<PublishedProtocol, kDeviceCount> handles;
  EFI_LEGACY_BIOS_PROTOCOL protocol{};
  PublishedProtocol published;
};

ModuleState<LegacyBios> g_bios;

EFI_STATUS EFIAPI GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL*, uint16_t* channel_count,
                             HDD_INFO** channels, uint16_t* device_count, BBS_TABLE** devices) {
  *channel_count = static_cast<uint16_t>(g_bios->channels.size());
  *channels = g_bios->channels.data();
  *device_count = kDeviceCount;
  *devices = g_bios->table.data();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LegacyBoot(EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL* option,
                             uint32_t, void*) {
  const DevicePathView path = DevicePathView::Check(option).value_or(DevicePathView());
  const auto priority = [](size_t index) -> uint16_t { return g_bios->table[index].BootPriority; };
  static_assert(kDeviceCount == 6);
  DebugPrint("legacy boot: type %d, priorities %X %X %X %X %X %X\n",
             ByteReader(path.front().data()).U16(), priority(0), priority(1), priority(2),
             priority(3), priority(4), priority(5));
  return EFI_NO_MEDIA;
}

DevicePath PathOfDevice(uint8_t index) {
  DevicePath path;
  path.Append(kHardwareVendorNode, ByteWriter().Write(kBoardVendor).U8(index).bytes());
  if (kDevices[index].type == BBS_HARDDISK || kDevices[index].type == BBS_CDROM) {
    const auto position = static_cast<uint8_t>(index - kFirstIdeDevice);
    const ATAPI_DEVICE_PATH atapi = {
        .PrimarySecondary = static_cast<uint8_t>(position / kDevicesOnChannel),
        .SlaveMaster = static_cast<uint8_t>(position % kDevicesOnChannel),
        .Lun = 0};
    path.Append(kAtapiNode, BytesOf(atapi));
  }
  return path;
}

// The table points at the descriptions with real-mode addresses.
void PlaceDescriptions() {
  constexpr size_t kSegmentSize = 16;
  constexpr EFI_PHYSICAL_ADDRESS kConventionalMemoryEnd = 0x9FFFF;
  EFI_PHYSICAL_ADDRESS page = kConventionalMemoryEnd;
  if (Failed(Boot().AllocatePages(AllocateMaxAddress, EfiBootServicesData, 1, &page))) return;
  ByteWriter texts;
  for (size_t index = 0; index < kDeviceCount; ++index) {
    if (kDevices[index].description.empty()) continue;
    g_bios->table[index].DescStringSegment = static_cast<uint16_t>(page / kSegmentSize);
    g_bios->table[index].DescStringOffset = static_cast<uint16_t>(texts.size());
    texts.Append(ElementBytes(kDevices[index].description)).U8(0);
  }
  CopyBytes({reinterpret_cast<uint8_t*>(page), EFI_PAGE_SIZE}, texts.bytes());
}

void BuildTable() {
  for (uint8_t index = 0; index < kDeviceCount; ++index) {
    g_bios->paths[index] = PathOfDevice(index);
    g_bios->handles[index].Install(
        const_cast<EFI_DEVICE_PATH_PROTOCOL*>(g_bios->paths[index].get()));
    BBS_TABLE& entry = g_bios->table[index];
    entry.BootPriority = BBS_UNPRIORITIZED_ENTRY;
    entry.DeviceType = kDevices[index].type;
    entry.DeviceHandle = g_bios->handles[index].handle();
  }
  PlaceDescriptions();
}

LegacyDevOrderGroup DefaultGroup(BbsDeviceType type) {
  LegacyDevOrderGroup group{type, {}};
  for (uint16_t index = 0; index < kDeviceCount; ++index) {
    if (kDevices[index].type == type) group.entries.push_back(index);
  }
  return group;
}

bool HoldSameDevices(const LegacyDevOrderGroup& a, const LegacyDevOrderGroup& b) {
  return a.type == b.type &&
         std::is_permutation(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
                             [](uint16_t x, uint16_t y) { return BbsIndexOf(x) == BbsIndexOf(y); });
}

// A stored group keeps its place and its order for as long as it holds the right devices.
void RefreshDevOrder(std::span<const LegacyDevOrderGroup> defaults) {
  std::vector<LegacyDevOrderGroup> missing(defaults.begin(), defaults.end());
  std::vector<LegacyDevOrderGroup> groups;
  for (const auto& stored : ParseLegacyGroups(ReadVariableAlloc(kLegacyDevOrder).view())) {
    const auto same = [&stored](const auto& group) { return HoldSameDevices(stored, group); };
    if (std::erase_if(missing, same) != 0) groups.push_back(stored);
  }
  groups.insert(groups.end(), missing.begin(), missing.end());
  WriteVariable(kLegacyDevOrder, kStoredRuntime, LegacyGroupsBytes(groups));
  WriteVariable(kDefaultLegacyDevOrder, kStoredBootOnly, LegacyGroupsBytes(defaults));
}

LoadOption OfferFor(const Group& group, uint16_t first_device) {
  LoadOption offer;
  offer.attributes = LOAD_OPTION_ACTIVE;
  offer.description = group.description;
  // No status flags and an empty description follow the type.
  offer.path.Append(kBbsNode, ByteWriter().U16(group.type).U16(0).U8(0).bytes());
  offer.second_path = g_bios->paths[first_device];
  return offer;
}

}  // namespace

EFI_STATUS StartLegacyBios() {
  BuildTable();
  g_bios->protocol.GetBbsInfo = GetBbsInfo;
  g_bios->protocol.LegacyBoot = LegacyBoot;
  return g_bios->published.Install(&g_bios->protocol);
}

std::vector<LoadOption> LegacyOffers() {
  std::vector<LegacyDevOrderGroup> defaults;
  std::vector<LoadOption> offers;
  for (const Group& group : kGroups) {
    if (!g_bios->published) break;
    defaults.push_back(DefaultGroup(group.type));
    offers.push_back(OfferFor(group, defaults.back().entries.front()));
  }
  RefreshDevOrder(defaults);
  return offers;
}

}  // namespace orvo::refboard
