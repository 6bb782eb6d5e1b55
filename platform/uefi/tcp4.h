// TCP over IPv4.
#pragma once

#include "platform/uefi/network.h"

namespace orvo {

struct EFI_TCP4_ACCESS_POINT {
  bool UseDefaultAddress = false;
  EFI_IPv4_ADDRESS StationAddress = {};
  EFI_IPv4_ADDRESS SubnetMask = {};
  uint16_t StationPort = 0;
  EFI_IPv4_ADDRESS RemoteAddress = {};
  uint16_t RemotePort = 0;
  bool ActiveFlag = false;
};
static_assert(sizeof(EFI_TCP4_ACCESS_POINT) == 20);

// Times are in seconds.
struct EFI_TCP4_OPTION {
  uint32_t ReceiveBufferSize = 0;
  uint32_t SendBufferSize = 0;
  uint32_t MaxSynBackLog = 0;
  uint32_t ConnectionTimeout = 0;
  uint32_t DataRetries = 0;
  uint32_t FinTimeout = 0;
  uint32_t TimeWaitTimeout = 0;
  uint32_t KeepAliveProbes = 0;
  uint32_t KeepAliveTime = 0;
  uint32_t KeepAliveInterval = 0;
  bool EnableNagle = false;
  bool EnableTimeStamp = false;
  bool EnableWindowScaling = false;
  bool EnableSelectiveAck = false;
  bool EnablePathMtuDiscovery = false;
};
static_assert(sizeof(EFI_TCP4_OPTION) == 48);

struct EFI_TCP4_CONFIG_DATA {
  uint8_t TypeOfService = 0;
  uint8_t TimeToLive = 0;
  EFI_TCP4_ACCESS_POINT AccessPoint;
  const EFI_TCP4_OPTION* ControlOption = nullptr;
};
static_assert(sizeof(EFI_TCP4_CONFIG_DATA) == 32);

struct EFI_TCP4_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
};

struct EFI_TCP4_CONNECTION_TOKEN {
  EFI_TCP4_COMPLETION_TOKEN CompletionToken;
};

struct EFI_TCP4_CLOSE_TOKEN {
  EFI_TCP4_COMPLETION_TOKEN CompletionToken;
  bool AbortOnClose;
};

struct EFI_TCP4_RECEIVE_DATA {
  bool UrgentFlag = false;
  uint32_t DataLength = 0;
  uint32_t FragmentCount = 1;
  NetworkFragment FragmentTable[1] = {};
};
static_assert(sizeof(EFI_TCP4_RECEIVE_DATA) == 32);

struct EFI_TCP4_TRANSMIT_DATA {
  bool Push = false;
  bool Urgent = false;
  uint32_t DataLength = 0;
  uint32_t FragmentCount = 1;
  NetworkFragment FragmentTable[1] = {};
};
static_assert(sizeof(EFI_TCP4_TRANSMIT_DATA) == 32);

struct EFI_TCP4_IO_TOKEN {
  EFI_TCP4_COMPLETION_TOKEN CompletionToken;
  union {
    EFI_TCP4_RECEIVE_DATA* RxData;
    EFI_TCP4_TRANSMIT_DATA* TxData;
  } Packet;
};

struct EFI_TCP4_PROTOCOL {
  using Self = EFI_TCP4_PROTOCOL;
  static constexpr EFI_GUID kGuid = Guid("65530BC7-A359-410F-B010-5AADC7EC2B62");
  static constexpr EFI_GUID kServiceBinding = Guid("00720665-67EB-4A99-BAF7-D3C33A1C7CC9");

  void* GetModeData;
  EFI_STATUS(EFIAPI* Configure)(Self*, const EFI_TCP4_CONFIG_DATA* config);
  EFI_STATUS(EFIAPI* Routes)
  (Self*, bool remove, const EFI_IPv4_ADDRESS* subnet, const EFI_IPv4_ADDRESS* mask,
   const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS(EFIAPI* Connect)(Self*, EFI_TCP4_CONNECTION_TOKEN* token);
  void* Accept;
  EFI_STATUS(EFIAPI* Transmit)(Self*, EFI_TCP4_IO_TOKEN* token);
  EFI_STATUS(EFIAPI* Receive)(Self*, EFI_TCP4_IO_TOKEN* token);
  EFI_STATUS(EFIAPI* Close)(Self*, EFI_TCP4_CLOSE_TOKEN* token);
  EFI_STATUS(EFIAPI* Cancel)(Self*, EFI_TCP4_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Poll)(Self*);
};

}  // namespace orvo
