// Device paths: a view that has been checked once and can then be walked freely, and an owner.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/types.h"

namespace orvo {

inline constexpr uint8_t HARDWARE_DEVICE_PATH = 0x01;
inline constexpr uint8_t ACPI_DEVICE_PATH = 0x02;
inline constexpr uint8_t MESSAGING_DEVICE_PATH = 0x03;
inline constexpr uint8_t MEDIA_DEVICE_PATH = 0x04;
inline constexpr uint8_t BBS_DEVICE_PATH = 0x05;
inline constexpr uint8_t END_DEVICE_PATH_TYPE = 0x7F;

// A node's type and sub-type together.
struct NodeKind {
  uint8_t type;
  uint8_t subtype;

  friend constexpr bool operator==(NodeKind, NodeKind) = default;
};

inline constexpr NodeKind kPciNode{HARDWARE_DEVICE_PATH, 0x01};
inline constexpr NodeKind kPcCardNode{HARDWARE_DEVICE_PATH, 0x02};
inline constexpr NodeKind kHardwareVendorNode{HARDWARE_DEVICE_PATH, 0x04};
inline constexpr NodeKind kAcpiNode{ACPI_DEVICE_PATH, 0x01};
inline constexpr NodeKind kAtapiNode{MESSAGING_DEVICE_PATH, 0x01};
inline constexpr NodeKind kScsiNode{MESSAGING_DEVICE_PATH, 0x02};
inline constexpr NodeKind kFibreChannelNode{MESSAGING_DEVICE_PATH, 0x03};
inline constexpr NodeKind kIeee1394Node{MESSAGING_DEVICE_PATH, 0x04};
inline constexpr NodeKind kUsbNode{MESSAGING_DEVICE_PATH, 0x05};
inline constexpr NodeKind kI2oNode{MESSAGING_DEVICE_PATH, 0x06};
inline constexpr NodeKind kInfiniBandNode{MESSAGING_DEVICE_PATH, 0x09};
inline constexpr NodeKind kMessagingVendorNode{MESSAGING_DEVICE_PATH, 0x0A};
inline constexpr NodeKind kMacAddressNode{MESSAGING_DEVICE_PATH, 0x0B};
inline constexpr NodeKind kIpv4Node{MESSAGING_DEVICE_PATH, 0x0C};
inline constexpr NodeKind kIpv6Node{MESSAGING_DEVICE_PATH, 0x0D};
inline constexpr NodeKind kUartNode{MESSAGING_DEVICE_PATH, 0x0E};
inline constexpr NodeKind kUsbClassNode{MESSAGING_DEVICE_PATH, 0x0F};
inline constexpr NodeKind kUsbWwidNode{MESSAGING_DEVICE_PATH, 0x10};
inline constexpr NodeKind kLogicalUnitNode{MESSAGING_DEVICE_PATH, 0x11};
inline constexpr NodeKind kSataNode{MESSAGING_DEVICE_PATH, 0x12};
inline constexpr NodeKind kIscsiNode{MESSAGING_DEVICE_PATH, 0x13};
inline constexpr NodeKind kNvmeNode{MESSAGING_DEVICE_PATH, 0x17};
inline constexpr NodeKind kHardDriveNode{MEDIA_DEVICE_PATH, 0x01};
inline constexpr NodeKind kCdRomNode{MEDIA_DEVICE_PATH, 0x02};
inline constexpr NodeKind kMediaVendorNode{MEDIA_DEVICE_PATH, 0x03};
inline constexpr NodeKind kFilePathNode{MEDIA_DEVICE_PATH, 0x04};
inline constexpr NodeKind kFirmwareFileNode{MEDIA_DEVICE_PATH, 0x06};
inline constexpr NodeKind kFirmwareVolumeNode{MEDIA_DEVICE_PATH, 0x07};
inline constexpr NodeKind kBbsNode{BBS_DEVICE_PATH, 0x01};
inline constexpr NodeKind kEndInstanceNode{END_DEVICE_PATH_TYPE, 0x01};
inline constexpr NodeKind kEndNode{END_DEVICE_PATH_TYPE, 0xFF};

struct DevicePathNode {
  NodeKind kind;
  ByteView bytes;  // The whole node.

  // What follows the header. Its length is the writer's claim: read it with a ByteReader.
  ByteView data() const { return bytes.subspan(sizeof(EFI_DEVICE_PATH_PROTOCOL)); }

  // The data as one of the records below, when the node is of its kind and long enough.
  template <typename Record>
  std::optional<Record> As() const {
    if (kind != Record::kKind || data().size() < sizeof(Record)) return std::nullopt;
    return ByteReader(data()).Read<Record>();
  }
};

struct PCI_DEVICE_PATH {
  static constexpr NodeKind kKind = kPciNode;

  uint8_t Function;
  uint8_t Device;
};

struct ATAPI_DEVICE_PATH {
  static constexpr NodeKind kKind = kAtapiNode;

  uint8_t PrimarySecondary;
  uint8_t SlaveMaster;
  uint16_t Lun;
};

inline constexpr uint8_t SIGNATURE_TYPE_MBR = 1;
inline constexpr uint8_t SIGNATURE_TYPE_GUID = 2;

struct [[gnu::packed]] HARDDRIVE_DEVICE_PATH {
  static constexpr NodeKind kKind = kHardDriveNode;

  uint32_t PartitionNumber;
  uint64_t PartitionStart;
  uint64_t PartitionSize;
  uint8_t Signature[16];
  uint8_t MBRType;
  uint8_t SignatureType;
};
static_assert(sizeof(HARDDRIVE_DEVICE_PATH) == 38);

class DevicePathView {
 public:
  class Iterator {
   public:
    explicit Iterator(ByteView rest) : rest_(rest) {}

    DevicePathNode operator*() const;
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return rest_.data() == other.rest_.data(); }

   private:
    ByteView rest_;
  };

  // The path with no node but its end.
  DevicePathView();

  // The path at the start of the bytes, if every node up to an end node lies inside them.
  static std::optional<DevicePathView> Check(ByteView bytes);

  // For a path that the firmware hands over without a size. Null gives nothing.
  static std::optional<DevicePathView> Check(const EFI_DEVICE_PATH_PROTOCOL* path);

  static std::optional<DevicePathView> OfHandle(EFI_HANDLE handle);

  // With the end node.
  ByteView bytes() const { return bytes_; }
  const EFI_DEVICE_PATH_PROTOCOL* get() const {
    return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(bytes_.data());
  }

  // The nodes before the end node, those that separate instances among them.
  Iterator begin() const { return Iterator(bytes_); }
  Iterator end() const { return Iterator(bytes_.last(sizeof(EFI_DEVICE_PATH_PROTOCOL))); }
  bool empty() const { return begin() == end(); }

  // The end node when the path is empty.
  DevicePathNode front() const { return *begin(); }
  DevicePathNode back() const;
  std::optional<DevicePathNode> Find(NodeKind kind) const;

  // The rest of the path, starting at one of its nodes.
  DevicePathView From(const DevicePathNode& node) const;

  friend bool operator==(DevicePathView a, DevicePathView b) {
    return SameBytes(a.bytes_, b.bytes_);
  }

 private:
  friend class DevicePath;

  explicit DevicePathView(ByteView bytes) : bytes_(bytes) {}

  ByteView bytes_;
};

class DevicePath {
 public:
  DevicePath() : DevicePath(DevicePathView()) {}
  explicit DevicePath(DevicePathView path) : bytes_(path.bytes().begin(), path.bytes().end()) {}

  // Adds a node before the end. False when the data is too long for a node.
  bool Append(NodeKind kind, ByteView data);

  // Takes the last node off. False when that would leave none.
  bool Shorten();

  DevicePathView view() const { return DevicePathView(bytes_); }
  const EFI_DEVICE_PATH_PROTOCOL* get() const { return view().get(); }

 private:
  std::vector<uint8_t> bytes_;
};

DevicePath ConcatDevicePaths(DevicePathView first, DevicePathView second);

// The path of a file on a device; the file's node alone when the handle is null or has no path.
// Nothing when the name is too long for a node.
std::optional<DevicePath> AppendFilePathNode(EFI_HANDLE device, std::u16string_view file);

struct LocatedDevice {
  EFI_HANDLE handle;
  DevicePathView rest;  // What the path holds beyond the device.
};

// The device with the protocol whose path is the longest start of this one.
std::optional<LocatedDevice> LocateDevicePath(const EFI_GUID& protocol, DevicePathView path);

struct EFI_DEVICE_PATH_TO_TEXT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("8B843E20-8132-4852-90CC-551A4E4A7F1C");

  char16_t*(EFIAPI* ConvertDeviceNodeToText)(const EFI_DEVICE_PATH_PROTOCOL* node,
                                             bool display_only, bool allow_shortcuts);
  char16_t*(EFIAPI* ConvertDevicePathToText)(const EFI_DEVICE_PATH_PROTOCOL* path,
                                             bool display_only, bool allow_shortcuts);
};

}  // namespace orvo
