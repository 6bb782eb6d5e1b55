// Numbers that tell one exchange from the next. They come from the clock, and protect nothing.
#pragma once

#include <cstdint>

namespace orvo {

uint32_t MakeRandom32();

}  // namespace orvo
