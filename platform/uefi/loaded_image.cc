#include "platform/uefi/loaded_image.h"

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/device_path.h"

namespace orvo {

std::optional<EFI_GUID> FirmwareFileOf(const EFI_LOADED_IMAGE_PROTOCOL& image) {
  const std::optional<DevicePathView> path = DevicePathView::Check(image.FilePath);
  const std::optional<DevicePathNode> file = path ? path->Find(kFirmwareFileNode) : std::nullopt;
  if (!file) return std::nullopt;
  ByteReader in(file->data());
  const auto guid = in.Read<EFI_GUID>();
  return in.ok() ? std::optional(guid) : std::nullopt;
}

}  // namespace orvo
