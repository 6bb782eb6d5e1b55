// The Driver Health protocol: how a driver reports on its controllers and repairs them.
#pragma once

#include "platform/uefi/hii.h"

namespace orvo {

enum EFI_DRIVER_HEALTH_STATUS : uint32_t {
  EfiDriverHealthStatusHealthy,
  EfiDriverHealthStatusRepairRequired,
  EfiDriverHealthStatusConfigurationRequired,
  EfiDriverHealthStatusFailed,
  EfiDriverHealthStatusReconnectRequired,
  EfiDriverHealthStatusRebootRequired,
};

// A list of these ends at one without a handle.
struct EFI_DRIVER_HEALTH_HII_MESSAGE {
  EFI_HII_HANDLE HiiHandle;
  EFI_STRING_ID StringId;
  uint64_t MessageCode;
};

struct EFI_DRIVER_HEALTH_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("2A534210-9280-41D8-AE79-CADA01A2B127");
  using Self = EFI_DRIVER_HEALTH_PROTOCOL;

  EFI_STATUS(EFIAPI* GetHealthStatus)
  (Self*, EFI_HANDLE controller, EFI_HANDLE child, EFI_DRIVER_HEALTH_STATUS* status,
   EFI_DRIVER_HEALTH_HII_MESSAGE** messages, EFI_HII_HANDLE* form);
  EFI_STATUS(EFIAPI* Repair)(Self*, EFI_HANDLE controller, EFI_HANDLE child, void* progress_notify);
};

}  // namespace orvo
