#include "platform/uefi/block_io.h"

#include "platform/uefi/protocol.h"

namespace orvo {

const EFI_BLOCK_IO_MEDIA* MediaOf(EFI_HANDLE handle) {
  const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
  return blocks != nullptr ? blocks->Media : nullptr;
}

bool IsPartition(EFI_HANDLE handle) {
  const EFI_BLOCK_IO_MEDIA* media = MediaOf(handle);
  return media != nullptr && media->LogicalPartition;
}

}  // namespace orvo
