// The rows and actions of the driver health pages: the drivers that report their health, and the
// controllers of the one that was chosen.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/setup_data/records.h"
#include "platform/uefi/driver_health.h"

namespace orvo {

struct HealthRecord {
  EFI_HANDLE controller;
  EFI_HANDLE child;  // Null for the controller itself.
  EFI_DRIVER_HEALTH_STATUS status;
};

// The name and the status of a driver; nothing when there are fewer.
std::optional<std::u16string> HealthDriverEntryText(size_t driver);

// Chooses a driver and lists its controllers. The second also stores their count, from which the
// form takes the number of its rows.
std::span<const HealthRecord> ListHealthControllers(size_t driver);
EFI_STATUS StoreHealthControllerCount(size_t driver);

// Asks for the controller's status anew.
std::optional<std::u16string> HealthControllerEntryText(size_t controller);

// Does what the controller's status calls for. One that must be configured makes its driver's form
// the destination of the row.
void RepairDriverHealth(ControlRecord& row, size_t controller);

void ShowHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages);

}  // namespace orvo
