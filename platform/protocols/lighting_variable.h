// `SetupLedData`: whether the board's NIXA lighting is on.
#pragma once

#include "platform/protocols/setup_variable.h"

namespace orvo {

inline constexpr VariableName kLightingVariable{u"SetupLedData", SETUP_VARIABLE_GUID};

struct LightingVariable {
  uint8_t working;
  uint8_t sleeping;
  uint8_t diagnostic_leds;
  uint8_t last_choice;  // In the setup's pop-up.
};
static_assert(sizeof(LightingVariable) == 4);

}  // namespace orvo
