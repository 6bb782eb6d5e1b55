#include "forms/health/device_repair.h"

#include <algorithm>

#include "platform/uefi/driver_health.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

// Follows the agents that have the handles' protocols open. Drivers may open each other's, so each
// is visited once.
bool IsOpenedBy(std::vector<EFI_HANDLE> handles, EFI_HANDLE target) {
  constexpr uint32_t kManaging =
      EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER;
  for (size_t next = 0; next < handles.size(); ++next) {
    const EFI_HANDLE handle = handles[next];
    for (const EFI_GUID& protocol : ProtocolsOn(handle)) {
      for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& user : UsersOf(handle, protocol)) {
        if (!(user.Attributes & kManaging)) continue;
        if (user.AgentHandle == target || user.ControllerHandle == target) return true;
        if (std::count(handles.begin(), handles.end(), user.AgentHandle) == 0) {
          handles.push_back(user.AgentHandle);
        }
      }
    }
  }
  return false;
}

}  // namespace

EFI_STATUS RepairDeviceHealth(DevicePathView path) {
  const EFI_DEVICE_PATH_PROTOCOL* rest = path.get();
  EFI_HANDLE device = nullptr;
  EFI_STATUS status = Boot().LocateDevicePath(&EFI_DEVICE_PATH_PROTOCOL::kGuid, &rest, &device);
  if (Failed(status)) return status;
  if (!IsHandleUnderHealthDriver(device)) return EFI_UNSUPPORTED;

  EFI_DRIVER_HEALTH_PROTOCOL* health = nullptr;
  EFI_FORM_BROWSER2_PROTOCOL* browser = nullptr;
  EFI_DRIVER_HEALTH_STATUS state = EfiDriverHealthStatusFailed;
  EFI_HII_HANDLE form = nullptr;
  const auto query = [&] {
    return health->GetHealthStatus(health, device, nullptr, &state, nullptr, &form);
  };
  status = HandleProtocol(device, health);
  if (!Failed(status)) status = query();
  if (!Failed(status)) status = LocateProtocol(browser);
  if (Failed(status)) return status;

  if (state == EfiDriverHealthStatusRepairRequired &&
      Failed(health->Repair(health, device, nullptr, nullptr))) {
    return EFI_UNSUPPORTED;
  }
  return !Failed(query()) && state == EfiDriverHealthStatusHealthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

bool IsHandleUnderHealthDriver(EFI_HANDLE handle) {
  return IsOpenedBy(HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>(), handle);
}

}  // namespace orvo
