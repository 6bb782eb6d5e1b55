// Numbers that tell one exchange from the next, and that a stranger on the path cannot foresee: a
// resolver's transaction id and source port, and PPP's magic numbers.
#pragma once

#include <cstdint>

namespace orvo {

// From the firmware's random number generator where there is one. Without it, from the time-stamp
// counter mixed with the clock, which only makes a guess harder.
uint32_t MakeRandom32();

}  // namespace orvo
