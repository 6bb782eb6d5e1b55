// The engine's copy of every Boot#### and Driver#### option.
#pragma once

#include <vector>

#include "platform/uefi/global_variables.h"
#include "platform/uefi/load_option.h"

namespace orvo {

struct BootOptionRecord : LoadOption {
  uint16_t number = 0;

  bool IsActive() const { return attributes & LOAD_OPTION_ACTIVE; }
  bool IsHidden() const { return attributes & LOAD_OPTION_HIDDEN; }
};

struct LoadOptionList {
  std::vector<BootOptionRecord> records;  // In the variable store's order.

  // The highest number that no option has. It marks disabled entries in the cached orders.
  uint16_t spare_number = UINT16_MAX;

  const BootOptionRecord* Find(uint16_t number) const;
};

LoadOptionList& BootOptions();
LoadOptionList& DriverOptions();

}  // namespace orvo
