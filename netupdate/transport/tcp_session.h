// One connection to a web server, over the firmware's TCP driver. A wait that fails aborts it.
#pragma once

#include <string>

#include "netupdate/transport/addresses.h"
#include "netupdate/transport/waiting.h"
#include "platform/uefi/bytes.h"
#include "platform/uefi/tcp4.h"

namespace orvo {

class Tcp4pack {
 public:
  Tcp4pack(EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask)
      : station_(station), subnet_mask_(subnet_mask) {}
  ~Tcp4pack() { Abort(); }

  // The steps of opening, in their order.
  EFI_STATUS CreateTcp4Instance(EFI_HANDLE device);
  EFI_STATUS InitializeTcp4InstanceData();
  EFI_STATUS ConfigureTcp4Instance(EFI_IPv4_ADDRESS server);
  EFI_STATUS HTTPAddRoute(const RouteTable& routes);
  EFI_STATUS Connect();

  // Succeeds as soon as the driver has accepted the request.
  EFI_STATUS HttpTransmit(std::string request);

  // Waits for at least one byte, and takes as many as have come and fit.
  EFI_STATUS Receive(MutableBytes room, size_t& count);

  // Ends the connection in agreement with the server, or at once.
  EFI_STATUS Close();
  void Abort();

  EFI_STATUS CloseTcp4Instance();

  EFI_TCP4_PROTOCOL* protocol() const { return tcp_.get(); }

  // Until a failure, Abort() or CloseTcp4Instance().
  bool connected() const { return configured_; }

  // Time as the waits count it, which runs from the first wait on.
  uint64_t clock() const { return waiter_.clock(); }

 private:
  EFI_STATUS Await(const Completion& completion, EFI_TCP4_COMPLETION_TOKEN& token);

  EFI_IPv4_ADDRESS station_;
  EFI_IPv4_ADDRESS subnet_mask_;
  bool configured_ = false;

  // The driver reads these until the server has acknowledged the request.
  std::string request_;
  EFI_TCP4_TRANSMIT_DATA transmit_data_;
  EFI_TCP4_IO_TOKEN transmit_token_ = {};
  bool transmitting_ = false;

  Completion connected_;
  Completion TxFlag;
  Completion received_;
  Completion closed_;
  Waiter waiter_;
  ServiceChild<EFI_TCP4_PROTOCOL> tcp_;
};

}  // namespace orvo
