#include "toolkit/application/refresh_hold.h"

namespace orvo {

void RefreshHold::Take() { RefreshHolds().Add(*this); }

void RefreshHold::Release() { RefreshHolds().Remove(*this); }

bool IsRefreshHeld() {
  return RefreshHolds().Any([](const RefreshHold&) { return true; });
}

}  // namespace orvo
