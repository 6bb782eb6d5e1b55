// The toolkit's time: the processor's time-stamp counter, which needs no timer interrupt.
#pragma once

#include <cstdint>

namespace orvo {

// In milliseconds.
using Instant = int64_t;

// Ticks in a second, measured on first use.
uint64_t GetTscFrequency();

Instant TscToMilliseconds(uint64_t counter);

Instant NowInMilliseconds();

}  // namespace orvo
