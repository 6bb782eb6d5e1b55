// The variable by which the platform decides at power-on whether it starts its network drivers.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

struct NetworkStackVariable {
  uint8_t enabled;
  uint8_t reserved[7];
};
static_assert(sizeof(NetworkStackVariable) == 8);

inline constexpr VariableName kNetworkStackVariable{u"NetworkStackVar",
                                                    Guid("D1405D16-7AFC-4695-BB12-41459D3695A2")};

}  // namespace orvo
