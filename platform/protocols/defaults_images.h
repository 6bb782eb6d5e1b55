// The variables in which the platform keeps its defaults, each as the image of an NVRAM store.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

inline constexpr EFI_GUID kDefaultsImageGuid = Guid("4599D26F-1A11-49B8-B91F-858745CFF824");

inline constexpr VariableName kStdDefaults{u"StdDefaults", kDefaultsImageGuid};
inline constexpr VariableName kMfgDefaults{u"MfgDefaults", kDefaultsImageGuid};

}  // namespace orvo
