// Datagrams to and from one DNS server, over the firmware's UDP driver.
#pragma once

#include "netupdate/transport/addresses.h"
#include "netupdate/transport/waiting.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/udp4.h"

namespace orvo {

class Udp4pack {
 public:
  Udp4pack(EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask, EFI_IPv4_ADDRESS server,
           uint16_t station_port);

  // The steps of opening, in their order.
  EFI_STATUS CreateUdp4Instance(EFI_HANDLE device);
  EFI_STATUS InitializeUdp4InstanceData();
  EFI_STATUS ConfigureUdp4Instance();
  EFI_STATUS DNSAddRoute(const RouteTable& routes);
  EFI_STATUS LearnStationPort();

  EFI_STATUS CloseUdp4Instance();

  // Each gives up with EFI_TIMEOUT: a transmit after ten seconds, and a receive ten seconds after
  // the last transmit, however many datagrams came meanwhile. A datagram from anywhere but the
  // server's port 53 is refused with EFI_PROTOCOL_ERROR.
  EFI_STATUS DNSTransmit(ByteView message);
  EFI_STATUS UDPReceive(Buffer& message);

 private:
  EFI_STATUS Await(const Completion& completion, EFI_UDP4_COMPLETION_TOKEN& token, uint64_t limit);
  bool IsFromServer(const EFI_UDP4_SESSION_DATA& session) const;

  EFI_UDP4_CONFIG_DATA udp4_cfg_data_;
  EFI_UDP4_SESSION_DATA Udp4SessionData;
  Completion TxFlag;
  Completion received_;
  Waiter waiter_;
  uint64_t sent_at_ = 0;  // On the waiter's clock.
  ServiceChild<EFI_UDP4_PROTOCOL> udp_;
};

}  // namespace orvo
