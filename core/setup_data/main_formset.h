// The forms of the board's own formset that the driver knows by their ids.
#pragma once

#include "platform/protocols/setup_variable.h"
#include "platform/uefi/hii.h"

namespace orvo {

inline constexpr uint16_t kMainFormsetClass = 1;

namespace main_form {

enum : EFI_FORM_ID {
  kRoot = 0x2711,
  kFavorites = 0x2713,
  kMain = 0x2714,
  kInternal = 0x2715,  // Never shown.
  kTuning = 0x2719,
  kAdvanced = 0x271A,
  kMonitor = 0x271D,
  kBoot = 0x271F,
  kTools = 0x2721,
  kExit = 0x2722,
  kSecondRoot = 0x2723,
  kProcessor = 0x2736,
  kMemoryDetails = 0x275B,
  kBootConfiguration = 0x2762,
  kMemoryTimings = 0x289C,
};

}  // namespace main_form
}  // namespace orvo
