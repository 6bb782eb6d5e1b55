// The memory modules, and the overclocking profiles that they offer.
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

namespace orvo::refboard {

struct MemoryGrade {
  int32_t mhz;
  int32_t millivolts;
  int32_t cas_latency;
  int32_t row_delay;  // To the column, and to precharge.
  int32_t active_time;
};

// What the memory was set up with at power-on: the stored profile, under the user's own settings.
MemoryGrade RunningMemoryGrade();

// The switch "memory-slots" has a bit for each of A1, A2, B1 and B2 that holds a module.
bool HasMemoryOnChannel(size_t channel);
int32_t MemorySizeMb();

EFI_STATUS StartMemoryModules();

// The switch "memory-profiles" says which are on offer: 0 none, 1 the first, 2 the second, 3 both.
// A choice is stored at once, and takes effect at the next power-on.
EFI_STATUS StartMemoryProfile();

}  // namespace orvo::refboard
