// The frames of one EtherType on an adapter that several drivers share.
#pragma once

#include "platform/uefi/simple_network.h"

namespace orvo {

struct EFI_MANAGED_NETWORK_CONFIG_DATA {
  uint32_t ReceivedQueueTimeoutValue = 0;
  uint32_t TransmitQueueTimeoutValue = 0;
  uint16_t ProtocolTypeFilter = 0;
  bool EnableUnicastReceive = false;
  bool EnableMulticastReceive = false;
  bool EnableBroadcastReceive = false;
  bool EnablePromiscuousReceive = false;
  bool FlushQueuesOnReset = false;
  bool EnableReceiveTimestamps = false;
  bool DisableBackgroundPolling = false;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_CONFIG_DATA) == 20);

struct EFI_MANAGED_NETWORK_RECEIVE_DATA {
  EFI_TIME Timestamp;
  EFI_EVENT RecycleEvent;
  uint32_t PacketLength;
  uint32_t HeaderLength;
  uint32_t AddressLength;
  uint32_t DataLength;
  bool BroadcastFlag;
  bool MulticastFlag;
  bool PromiscuousFlag;
  uint16_t ProtocolType;
  const void* DestinationAddress;
  const void* SourceAddress;
  const void* MediaHeader;
  const void* PacketData;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_RECEIVE_DATA) == 80);

// Without a destination, the fragments begin with a header of `HeaderLength` bytes.
struct EFI_MANAGED_NETWORK_TRANSMIT_DATA {
  const EFI_MAC_ADDRESS* DestinationAddress = nullptr;
  const EFI_MAC_ADDRESS* SourceAddress = nullptr;
  uint16_t ProtocolType = 0;
  uint32_t DataLength = 0;
  uint16_t HeaderLength = 0;
  uint16_t FragmentCount = 1;
  NetworkFragment FragmentTable[1] = {};
};
static_assert(sizeof(EFI_MANAGED_NETWORK_TRANSMIT_DATA) == 48);

struct EFI_MANAGED_NETWORK_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
  union {
    EFI_MANAGED_NETWORK_RECEIVE_DATA* RxData;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA* TxData;
  } Packet;
};

struct EFI_MANAGED_NETWORK_PROTOCOL {
  using Self = EFI_MANAGED_NETWORK_PROTOCOL;
  static constexpr EFI_GUID kGuid = Guid("7AB33A91-ACE5-4326-B572-E7EE33D39F16");
  static constexpr EFI_GUID kServiceBinding = Guid("F36FF770-A7E1-42CF-9ED2-56F0F271F44C");

  EFI_STATUS(EFIAPI* GetModeData)
  (Self*, EFI_MANAGED_NETWORK_CONFIG_DATA* config, EFI_SIMPLE_NETWORK_MODE* adapter);
  EFI_STATUS(EFIAPI* Configure)(Self*, const EFI_MANAGED_NETWORK_CONFIG_DATA* config);
  void* McastIpToMac;
  void* Groups;
  EFI_STATUS(EFIAPI* Transmit)(Self*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Receive)(Self*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Cancel)(Self*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Poll)(Self*);
};

}  // namespace orvo
