// The processor's time-stamp counter. On the host it follows the fake firmware's clock.
#pragma once

#include <cstdint>

namespace orvo {

uint64_t ReadTimeStampCounter();

}  // namespace orvo
