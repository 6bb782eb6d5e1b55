#include "platform/runtime/time_stamp.h"

namespace orvo {

uint64_t ReadTimeStampCounter() { return __builtin_ia32_rdtsc(); }

}  // namespace orvo
