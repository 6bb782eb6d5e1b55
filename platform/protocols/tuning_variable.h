// The overclocking settings, as far as the performance mode sets them.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

inline constexpr EFI_GUID OCMR_SETTINGS_GUID = Guid("C05FBA7D-7A92-49E0-BCEE-233B14DCA803");
inline constexpr VariableName kTuningVariable{u"VARSTORE_OCMR_SETTINGS_NAME", OCMR_SETTINGS_GUID};

// The variable goes on beyond these.
struct TuningVariable {
  std::array<uint8_t, 8> other_0;
  uint8_t performance_boost;
  std::array<uint8_t, 4> other_1;
  uint8_t power_saving;
};
static_assert(sizeof(TuningVariable) == 14);

}  // namespace orvo
