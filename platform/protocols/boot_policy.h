// The board's policy for this boot. It is data only; the setup reads two of its bytes.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

namespace orvo {

struct BootPolicyProtocol {
  static constexpr EFI_GUID kGuid = Guid("0302CB4F-AF05-4A16-99A9-31ADCF870890");

  uint8_t fast_boot;  // Not 0: POST asks for no password, unless the next field says so.
  std::array<uint8_t, 68> other;
  uint8_t check_password;  // 1: ask in a fast boot too.
};
static_assert(offsetof(BootPolicyProtocol, check_password) == 69);

}  // namespace orvo
