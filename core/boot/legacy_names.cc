#include "core/boot/legacy_names.h"

#include "core/boot/device_names.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kLongestName = 50;

template <typename... Args>
std::u16string Say(Text format, const Args&... args) {
  return FormatWideUnbounded(TextOf(format), args...);
}

bool IsSerialAta(const BbsInfo& bbs, uint16_t index) {
  constexpr size_t kCapabilitiesWord = 76;
  constexpr uint16_t kFirstTwoSpeeds = 0x0006;
  if (index == 0 || (index - 1u) / 2 >= bbs.channels.size()) return false;
  const size_t drive = index - 1u;
  const uint16_t capabilities = bbs.channels[drive / 2].IdentifyDrive[drive % 2][kCapabilitiesWord];
  return capabilities != UINT16_MAX && (capabilities & kFirstTwoSpeeds) != 0;
}

std::optional<std::u16string> AtaName(const ATAPI_DEVICE_PATH& node, bool serial) {
  constexpr Text kPlaces[] = {Text::kPrimaryMaster, Text::kPrimarySlave, Text::kSecondaryMaster,
                              Text::kSecondarySlave};
  const size_t place = node.PrimarySecondary * size_t{2} + node.SlaveMaster;
  if (serial) return Say(Text::kNodeSata, place);
  if (place >= std::size(kPlaces)) return std::nullopt;
  return TextOf(kPlaces[place]);
}

std::string MacAddressText(ByteView node_data) {
  constexpr size_t kEthernetAddressSize = 6;
  std::u16string text;
  for (const uint8_t byte : Clip(node_data, 0, kEthernetAddressSize)) {
    text += FormatWideUnbounded(text.empty() ? u"%02X" : u":%02X", byte);
  }
  return UnicodeToAsciiString(text);
}

std::u16string UsbClassName(uint8_t device_class) {
  constexpr uint8_t kPhysical = 5;
  constexpr uint8_t kMassStorage = 8;
  if (device_class == kPhysical) return Say(Text::kNodeUsbPhysical, device_class);
  if (device_class == kMassStorage) return Say(Text::kNodeUsbMassStorage, device_class);
  return Say(Text::kNodeUsbClass, device_class);
}

// A number in a node's data.
struct Field {
  uint8_t offset = 0;
  uint8_t size = 0;

  uint64_t In(ByteView data) const {
    uint64_t value = 0;
    CopyBytes(WritableBytesOf(value), Clip(data, offset, size));
    return value;
  }
};

struct BusName {
  NodeKind kind;
  Text format;
  Field first = {};
  Field second = {};
};

constexpr BusName kBusNames[] = {
    {kScsiNode, Text::kNodeScsi, {0, 2}, {2, 2}},                   // Target, logical unit.
    {kFibreChannelNode, Text::kNodeFibreChannel, {4, 8}, {12, 8}},  // Name, logical unit.
    {kIeee1394Node, Text::kNode1394},
    {kUsbNode, Text::kNodeUsb, {0, 1}},                 // Port.
    {kI2oNode, Text::kNodeI2o, {0, 4}},                 // Target.
    {kInfiniBandNode, Text::kNodeInfiniband, {36, 8}},  // Device id.
    {kMessagingVendorNode, Text::kNodeVendor},
    {kIpv4Node, Text::kNodeIpv4, {8, 2}},               // Local port.
    {kIpv6Node, Text::kNodeIpv6, {32, 2}},              // Local port.
    {kUartNode, Text::kNodeUart, {4, 8}},               // Baud rate.
    {kLogicalUnitNode, Text::kNodeUsbLogical, {0, 1}},  // Logical unit.
    {kSataNode, Text::kNodeUsbSata, {0, 2}},            // Port.
    {kIscsiNode, Text::kNodeUsbIscsi, {4, 8}},          // Logical unit.
};

constexpr Field kUsbDeviceClass{4, 1};

std::optional<std::u16string> NodeName(const DevicePathNode& node, bool serial_ata) {
  if (const auto ata = node.As<ATAPI_DEVICE_PATH>()) return AtaName(*ata, serial_ata);
  const ByteView data = node.data();
  if (node.kind == kMacAddressNode) return Say(Text::kNodeMac, MacAddressText(data));
  if (node.kind == kUsbClassNode) {
    return UsbClassName(static_cast<uint8_t>(kUsbDeviceClass.In(data)));
  }
  for (const BusName& bus : kBusNames) {
    if (bus.kind == node.kind) return Say(bus.format, bus.first.In(data), bus.second.In(data));
  }
  return std::nullopt;
}

Text TypeName(BbsDeviceType type) {
  switch (type) {
    case BBS_FLOPPY:
      return Text::kDeviceFdd;
    case BBS_HARDDISK:
      return Text::kDeviceHdd;
    case BBS_CDROM:
      return Text::kDeviceCdDvd;
    case BBS_USB:
      return Text::kDeviceUsb;
    case BBS_EMBED_NETWORK:
      return Text::kDeviceEmbeddedNetwork;
    case BBS_BEV_DEVICE:
      return Text::kDeviceBev;
    default:
      return Text::kDeviceUnknown;
  }
}

// The Legacy BIOS and its option ROMs keep their texts in the first megabyte, which a real-mode
// pointer can pass by almost 64 KiB. Its first page holds the interrupt vectors and no text, and a
// firmware that catches null pointers leaves it unmapped.
constexpr uintptr_t kLegacyBiosRegionStart = EFI_PAGE_SIZE;
constexpr uintptr_t kLegacyBiosRegionEnd = 0x100000;
constexpr uintptr_t kSegmentSize = 16;

std::optional<std::u16string> OwnDescription(const BBS_TABLE& device) {
  const uintptr_t address =
      uintptr_t{device.DescStringSegment} * kSegmentSize + device.DescStringOffset;
  if (address < kLegacyBiosRegionStart || address >= kLegacyBiosRegionEnd) return std::nullopt;
  const char* text = reinterpret_cast<const char*>(address);
  const char* end = text + std::min<uintptr_t>(kLongestName, kLegacyBiosRegionEnd - address);
  return AsciiToUnicodeString({text, std::find(text, end, '\0')});
}

// A drive that only the Legacy BIOS can read has a path that names its place in the table.
std::optional<DevicePathView> FindLegacyDrive(const BBS_TABLE& device) {
  for (const EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    const std::optional<DevicePathView> path = DevicePathView::OfHandle(handle);
    const std::optional<DevicePathNode> node = path ? path->Find(kLegacyDriveNode) : std::nullopt;
    if (!node) continue;
    ByteReader in(node->data());
    if (in.U8() == device.Bus && in.U8() == device.Device && in.U8() == device.Function &&
        in.U64() == device.AssignedDriveNumber && in.ok()) {
      return path;
    }
  }
  return std::nullopt;
}

std::optional<std::u16string> SizeText(const BbsInfo& bbs, uint16_t index) {
  const BBS_TABLE& device = bbs.devices[index];
  std::optional<DevicePathView> path = bbs.PathOf(index);
  if (!path && device.DeviceType != BBS_CDROM) path = FindLegacyDrive(device);
  return path ? DeviceSizeTextFromPath(*path) : std::nullopt;
}

}  // namespace

std::optional<std::u16string> GetBbsDeviceName(const BbsInfo& bbs, uint16_t index) {
  std::optional<std::u16string> name;
  for (const DevicePathNode node : bbs.PathOf(index).value_or(DevicePathView())) {
    if (auto text = NodeName(node, IsSerialAta(bbs, index))) name = std::move(text);
  }
  return name;
}

std::u16string LegacyDeviceName(const BbsInfo& bbs, uint16_t index) {
  const BBS_TABLE& device = bbs.devices[index];
  std::optional<std::u16string> name = OwnDescription(device);
  if (!name) {
    name = GetBbsDeviceName(bbs, index).value_or(TextOf(Text::kDeviceUnknown)) + u' ' +
           TextOf(TypeName(device.DeviceType));
  }
  if (const std::optional<std::u16string> size = SizeText(bbs, index)) {
    name = FormatWideUnbounded(u"%s %s ", WithoutTrailingBlanks(*name), *size);
  }
  return name->substr(0, kLongestName);
}

}  // namespace orvo
