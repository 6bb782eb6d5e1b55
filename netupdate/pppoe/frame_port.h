// Sends and receives the Ethernet frames of one EtherType, through the Managed Network protocol.
// Frames arrive at TPL_CALLBACK, and must be sent at that level.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/protocols/pppoe_data.h"
#include "platform/uefi/event.h"
#include "platform/uefi/managed_network.h"
#include "platform/uefi/pool.h"

namespace orvo {

class FramePort {
 public:
  // It is given each frame from its Ethernet header on.
  using Receiver = std::function<void(ByteView frame)>;

  ~FramePort() { Close(); }

  EFI_STATUS Open(EFI_HANDLE controller, EtherType type);
  void Close();

  const EthernetAddress& address() const { return address_; }

  // EFI_ALREADY_STARTED when it is receiving.
  EFI_STATUS StartReceiving(Receiver receiver);

  // The frame is wiped once it has gone.
  EFI_STATUS Send(Buffer frame);

  // Fetches a frame from the adapter now, rather than at the driver's next tick.
  void Poll();

 private:
  struct Transmission {
    ~Transmission() { WipeBytes(frame.bytes()); }

    Buffer frame;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA data;
    EFI_MANAGED_NETWORK_COMPLETION_TOKEN token = {};
    Event sent;
  };

  static void EFIAPI PPPOEReceiveNotify(EFI_EVENT event, void* port);
  static void EFIAPI PPPOESendNotify(EFI_EVENT event, void* port);

  EFI_STATUS ConfigureMnpEtherType(EtherType type);
  EFI_STATUS ArmReceive();
  void Receive_PPPOE_Frame();

  ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL> mnp_;
  EthernetAddress address_ = {};
  Receiver receiver_;
  Event received_;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN receive_token_ = {};
  std::vector<std::unique_ptr<Transmission>> transmissions_;
};

}  // namespace orvo
