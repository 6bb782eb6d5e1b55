// The clocks and voltages that the stored settings give the board at power-on.
#pragma once

#include <cstdint>

namespace orvo::refboard {

// Sets those readings. The core voltage moves with the load, so it is returned.
int32_t ApplyStoredTuning();

}  // namespace orvo::refboard
