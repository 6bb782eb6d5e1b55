// UDP over IPv4.
#pragma once

#include "platform/uefi/network.h"

namespace orvo {

struct EFI_UDP4_CONFIG_DATA {
  bool AcceptBroadcast = false;
  bool AcceptPromiscuous = false;
  bool AcceptAnyPort = false;
  bool AllowDuplicatePort = false;
  uint8_t TypeOfService = 0;
  uint8_t TimeToLive = 0;
  bool DoNotFragment = false;
  uint32_t ReceiveTimeout = 0;
  uint32_t TransmitTimeout = 0;
  bool UseDefaultAddress = false;
  EFI_IPv4_ADDRESS StationAddress = {};
  EFI_IPv4_ADDRESS SubnetMask = {};
  uint16_t StationPort = 0;
  EFI_IPv4_ADDRESS RemoteAddress = {};
  uint16_t RemotePort = 0;
};
static_assert(sizeof(EFI_UDP4_CONFIG_DATA) == 36);

struct EFI_UDP4_SESSION_DATA {
  EFI_IPv4_ADDRESS SourceAddress;
  uint16_t SourcePort;
  EFI_IPv4_ADDRESS DestinationAddress;
  uint16_t DestinationPort;
};

struct EFI_UDP4_RECEIVE_DATA {
  EFI_TIME TimeStamp;
  EFI_EVENT RecycleSignal;
  EFI_UDP4_SESSION_DATA UdpSession;
  uint32_t DataLength;
  uint32_t FragmentCount;
  NetworkFragment FragmentTable[1];  // And as many more as are counted.
};
static_assert(sizeof(EFI_UDP4_RECEIVE_DATA) == 64);

struct EFI_UDP4_TRANSMIT_DATA {
  EFI_UDP4_SESSION_DATA* UdpSessionData = nullptr;
  EFI_IPv4_ADDRESS* GatewayAddress = nullptr;
  uint32_t DataLength = 0;
  uint32_t FragmentCount = 1;
  NetworkFragment FragmentTable[1] = {};
};

struct EFI_UDP4_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
  union {
    EFI_UDP4_RECEIVE_DATA* RxData;
    EFI_UDP4_TRANSMIT_DATA* TxData;
  } Packet;
};

struct EFI_UDP4_PROTOCOL {
  using Self = EFI_UDP4_PROTOCOL;
  static constexpr EFI_GUID kGuid = Guid("3AD9DF29-4501-478D-B1F8-7F7FE70E50F3");
  static constexpr EFI_GUID kServiceBinding = Guid("83F01464-99BD-45E5-B383-AF6305D8E9E6");

  EFI_STATUS(EFIAPI* GetModeData)
  (Self*, EFI_UDP4_CONFIG_DATA* config, void* ip4_mode, void* mnp_config, void* adapter);
  EFI_STATUS(EFIAPI* Configure)(Self*, const EFI_UDP4_CONFIG_DATA* config);
  void* Groups;
  EFI_STATUS(EFIAPI* Routes)
  (Self*, bool remove, const EFI_IPv4_ADDRESS* subnet, const EFI_IPv4_ADDRESS* mask,
   const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS(EFIAPI* Transmit)(Self*, EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Receive)(Self*, EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Cancel)(Self*, EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Poll)(Self*);
};

}  // namespace orvo
