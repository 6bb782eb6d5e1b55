// The DHCP client of an IPv4 interface.
#pragma once

#include "platform/uefi/network.h"

namespace orvo {

enum EFI_DHCP4_STATE : uint32_t {
  Dhcp4Stopped,
  Dhcp4Init,
  Dhcp4Selecting,
  Dhcp4Requesting,
  Dhcp4Bound,
};

// What is left zero takes the driver's default.
struct EFI_DHCP4_CONFIG_DATA {
  uint32_t DiscoverTryCount = 0;
  uint32_t* DiscoverTimeout = nullptr;
  uint32_t RequestTryCount = 0;
  uint32_t* RequestTimeout = nullptr;
  EFI_IPv4_ADDRESS ClientAddress = {};
  void* Dhcp4Callback = nullptr;
  void* CallbackContext = nullptr;
  uint32_t OptionCount = 0;
  const uint8_t* const* OptionList = nullptr;  // Each is a code, a length and the data.
};
static_assert(sizeof(EFI_DHCP4_CONFIG_DATA) == 72);

struct EFI_DHCP4_MODE_DATA {
  EFI_DHCP4_STATE State;
  EFI_DHCP4_CONFIG_DATA ConfigData;
  EFI_IPv4_ADDRESS ClientAddress;
  EFI_MAC_ADDRESS ClientMacAddress;
  EFI_IPv4_ADDRESS ServerAddress;
  EFI_IPv4_ADDRESS RouterAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t LeaseTime;
  void* ReplyPacket;
};
static_assert(sizeof(EFI_DHCP4_MODE_DATA) == 144);

struct EFI_DHCP4_PROTOCOL {
  using Self = EFI_DHCP4_PROTOCOL;
  static constexpr EFI_GUID kGuid = Guid("8A219718-4EF5-4761-91C8-C0F04BDA9E56");
  static constexpr EFI_GUID kServiceBinding = Guid("9D9A39D8-BD42-4A73-A4D5-8EE94BE11380");

  EFI_STATUS(EFIAPI* GetModeData)(Self*, EFI_DHCP4_MODE_DATA* mode);
  EFI_STATUS(EFIAPI* Configure)(Self*, const EFI_DHCP4_CONFIG_DATA* config);
  EFI_STATUS(EFIAPI* Start)(Self*, EFI_EVENT completed);
  void* RenewRebind;
  void* Release;
  EFI_STATUS(EFIAPI* Stop)(Self*);
  void* Build;
  void* TransmitReceive;
  void* Parse;
};

}  // namespace orvo
