#include "platform/runtime/time_stamp.h"

#include "tests/support/fake_firmware.h"

namespace orvo {

// A processor of 3 GHz.
uint64_t ReadTimeStampCounter() { return test::Firmware().events.now() * 300; }

}  // namespace orvo
