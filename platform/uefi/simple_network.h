// A network adapter, frame by frame.
#pragma once

#include "platform/uefi/network.h"

namespace orvo {

struct EFI_SIMPLE_NETWORK_MODE {
  uint32_t State;
  uint32_t HwAddressSize;
  uint32_t MediaHeaderSize;
  uint32_t MaxPacketSize;
  uint32_t NvRamSize;
  uint32_t NvRamAccessSize;
  uint32_t ReceiveFilterMask;
  uint32_t ReceiveFilterSetting;
  uint32_t MaxMCastFilterCount;
  uint32_t MCastFilterCount;
  EFI_MAC_ADDRESS MCastFilter[16];
  EFI_MAC_ADDRESS CurrentAddress;
  EFI_MAC_ADDRESS BroadcastAddress;
  EFI_MAC_ADDRESS PermanentAddress;
  uint8_t IfType;
  bool MacAddressChangeable;
  bool MultipleTxSupported;
  bool MediaPresentSupported;
  bool MediaPresent;
};
static_assert(sizeof(EFI_SIMPLE_NETWORK_MODE) == 656);

struct EFI_SIMPLE_NETWORK_PROTOCOL {
  using Self = EFI_SIMPLE_NETWORK_PROTOCOL;
  static constexpr EFI_GUID kGuid = Guid("A19832B9-AC25-11D3-9A2D-0090273FC14D");

  uint64_t Revision;
  void* Start;
  void* Stop;
  void* Initialize;
  void* Reset;
  void* Shutdown;
  void* ReceiveFilters;
  void* StationAddress;
  void* Statistics;
  void* MCastIpToMac;
  void* NvData;

  // A frame that was given to Transmit is the adapter's until GetStatus hands it back.
  EFI_STATUS(EFIAPI* GetStatus)(Self*, uint32_t* interrupts, void** sent_frame);

  // With a header size, the adapter fills the frame's header from the last three arguments.
  EFI_STATUS(EFIAPI* Transmit)
  (Self*, size_t header_size, size_t size, void* frame, const EFI_MAC_ADDRESS* source,
   const EFI_MAC_ADDRESS* destination, const uint16_t* ether_type);
  EFI_STATUS(EFIAPI* Receive)
  (Self*, size_t* header_size, size_t* size, void* frame, EFI_MAC_ADDRESS* source,
   EFI_MAC_ADDRESS* destination, uint16_t* ether_type);

  EFI_EVENT WaitForPacket;
  EFI_SIMPLE_NETWORK_MODE* Mode;
};

}  // namespace orvo
