// The IPv4 driver's protocols, of which we need only the presence.
#pragma once

#include "platform/uefi/network.h"

namespace orvo {

struct EFI_IP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("41D94CD2-35B6-455A-8258-D4E51334AADD");
  static constexpr EFI_GUID kServiceBinding = Guid("C51711E7-B4BF-404A-BFB8-0A048EF1FFE4");
};

// The older of the two configuration protocols. Each interface has one.
struct EFI_IP4_CONFIG_PROTOCOL {
  using Self = EFI_IP4_CONFIG_PROTOCOL;
  static constexpr EFI_GUID kGuid = Guid("3B95AA31-3793-434B-8667-C8070892E05E");

  EFI_STATUS(EFIAPI* Start)(Self*, EFI_EVENT done, EFI_EVENT reconfigured);
  EFI_STATUS(EFIAPI* Stop)(Self*);
  EFI_STATUS(EFIAPI* GetData)(Self*, size_t* size, void* data);
};

}  // namespace orvo
