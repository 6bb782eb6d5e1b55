// The performance mode: one choice that stands for two of the overclocking settings. Changing those
// by hand makes the mode "customized". All of it happens in the variable cache.
#pragma once

#include <optional>

#include "platform/protocols/setup_variable.h"

namespace orvo {

struct PerformanceChoice {
  PerformanceMode mode;  // As stored, which may be beyond the count.
  uint8_t count;
};

// Nothing while the cache has no `Setup`.
std::optional<PerformanceChoice> GetPerformanceMode();

void SetPerformanceMode(PerformanceMode mode);

// Gives the two settings the values of the current mode.
void ApplyPerformanceMode();

// Takes the two settings as they are for the mode's own, as after loading the defaults.
void SnapshotPerformanceMode();

// Makes the mode "customized" if the two settings have changed since the mode set them.
void CheckPerformanceModeOverride();

}  // namespace orvo
