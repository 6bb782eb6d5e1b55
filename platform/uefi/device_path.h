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
inline constexpr NodeKind kHardwareVendorNode{HARDWARE_DEVICE_PATH, 0x04};
inline constexpr NodeKind kAcpiNode{ACPI_DEVICE_PATH, 0x01};
inline constexpr NodeKind kAtapiNode{MESSAGING_DEVICE_PATH, 0x01};
inline constexpr NodeKind kScsiNode{MESSAGING_DEVICE_PATH, 0x02};
inline constexpr NodeKind kUsbNode{MESSAGING_DEVICE_PATH, 0x05};
inline constexpr NodeKind kMacAddressNode{MESSAGING_DEVICE_PATH, 0x0B};
inline constexpr NodeKind kUsbClassNode{MESSAGING_DEVICE_PATH, 0x0F};
inline constexpr NodeKind kUsbWwidNode{MESSAGING_DEVICE_PATH, 0x10};
inline constexpr NodeKind kSataNode{MESSAGING_DEVICE_PATH, 0x12};
inline constexpr NodeKind kHardDriveNode{MEDIA_DEVICE_PATH, 0x01};
inline constexpr NodeKind kCdRomNode{MEDIA_DEVICE_PATH, 0x02};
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
};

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
