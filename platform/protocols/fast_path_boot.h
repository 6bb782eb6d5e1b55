// The board's own short way to its operating system, for the boot flow that tries only the first
// option.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct FastPathBootProtocol {
  static constexpr EFI_GUID kGuid = Guid("30CB7768-ECDE-445A-BAAC-665445095522");

  EFI_STATUS(EFIAPI* Launch)();
};

}  // namespace orvo
