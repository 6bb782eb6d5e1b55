#include "platform/uefi/device_path.h"

#include "platform/uefi/byte_writer.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kHeaderSize = sizeof(EFI_DEVICE_PATH_PROTOCOL);
constexpr uint8_t kEmptyPath[kHeaderSize] = {kEndNode.type, kEndNode.subtype, kHeaderSize, 0};

// Bounds the walk over a path that has no size: a load option cannot hold a longer one.
constexpr size_t kLongestPath = UINT16_MAX;

// Older firmware sets the top bit of the type to mark a node as unpacked.
constexpr uint8_t kTypeMask = 0x7F;

NodeKind KindOf(const EFI_DEVICE_PATH_PROTOCOL& header) {
  return {static_cast<uint8_t>(header.Type & kTypeMask), header.SubType};
}

}  // namespace

DevicePathNode DevicePathView::Iterator::operator*() const {
  const auto header = ByteReader(rest_).Read<EFI_DEVICE_PATH_PROTOCOL>();
  return {KindOf(header), rest_.first(header.Length)};
}

DevicePathView::Iterator& DevicePathView::Iterator::operator++() {
  rest_ = rest_.subspan((**this).bytes.size());
  return *this;
}

DevicePathView::DevicePathView() : bytes_(kEmptyPath) {}

std::optional<DevicePathView> DevicePathView::Check(ByteView bytes) {
  ByteReader in(bytes);
  for (;;) {
    const auto header = in.Read<EFI_DEVICE_PATH_PROTOCOL>();
    if (!in.ok() || header.Length < kHeaderSize) return std::nullopt;
    if (KindOf(header) == kEndNode) {
      if (header.Length != kHeaderSize) return std::nullopt;
      return DevicePathView(bytes.first(in.position()));
    }
    in.Skip(header.Length - kHeaderSize);
  }
}

std::optional<DevicePathView> DevicePathView::Check(const EFI_DEVICE_PATH_PROTOCOL* path) {
  if (path == nullptr) return std::nullopt;
  return Check(ByteView(reinterpret_cast<const uint8_t*>(path), kLongestPath));
}

std::optional<DevicePathView> DevicePathView::OfHandle(EFI_HANDLE handle) {
  if (handle == nullptr) return std::nullopt;
  return Check(HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle));
}

DevicePathNode DevicePathView::back() const {
  DevicePathNode last = front();
  for (const DevicePathNode node : *this) last = node;
  return last;
}

std::optional<DevicePathNode> DevicePathView::Find(NodeKind kind) const {
  for (const DevicePathNode node : *this) {
    if (node.kind == kind) return node;
  }
  return std::nullopt;
}

DevicePathView DevicePathView::From(const DevicePathNode& node) const {
  return DevicePathView(bytes_.subspan(static_cast<size_t>(node.bytes.data() - bytes_.data())));
}

bool DevicePath::Append(NodeKind kind, ByteView data) {
  if (data.size() > UINT16_MAX - kHeaderSize || kind == kEndNode) return false;
  ByteWriter node;
  node.U8(kind.type).U8(kind.subtype).U16(static_cast<uint16_t>(kHeaderSize + data.size()));
  node.Append(data);
  bytes_.insert(bytes_.end() - kHeaderSize, node.bytes().begin(), node.bytes().end());
  return true;
}

bool DevicePath::Shorten() {
  const ptrdiff_t kept = view().back().bytes.data() - bytes_.data();
  if (kept == 0) return false;
  bytes_.erase(bytes_.begin() + kept, bytes_.end() - kHeaderSize);
  return true;
}

DevicePath ConcatDevicePaths(DevicePathView first, DevicePathView second) {
  DevicePath path(first);
  for (const DevicePathNode node : second) path.Append(node.kind, node.data());
  return path;
}

std::optional<DevicePath> AppendFilePathNode(EFI_HANDLE device, std::u16string_view file) {
  DevicePath path(DevicePathView::OfHandle(device).value_or(DevicePathView()));
  if (!path.Append(kFilePathNode, ByteWriter().Utf16Z(file).bytes())) return std::nullopt;
  return path;
}

std::optional<LocatedDevice> LocateDevicePath(const EFI_GUID& protocol, DevicePathView path) {
  const EFI_DEVICE_PATH_PROTOCOL* rest = path.get();
  EFI_HANDLE handle = nullptr;
  if (Failed(Boot().LocateDevicePath(&protocol, &rest, &handle))) return std::nullopt;
  return LocatedDevice{handle, DevicePathView::Check(rest).value_or(DevicePathView())};
}

}  // namespace orvo
