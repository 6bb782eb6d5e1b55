// How much memory the firmware has left, for programs that watch for growth.
#pragma once

#include <cstdint>

namespace orvo::test {

// In bytes, of whole pages.
uint64_t FreeMemory();

}  // namespace orvo::test
