// One attempt at a PPPoE link, from the search for a concentrator to the PADT that ends it.
//
// Frames and the timer change its state at TPL_CALLBACK, while Discovery and Session wait below
// that level. It carries no datagrams: the finished session is published as OrvoPppoeData, and the
// platform's IP stack does the rest.
#pragma once

#include <memory>
#include <vector>

#include "netupdate/ppp/ppp_link.h"
#include "netupdate/pppoe/frame_port.h"
#include "netupdate/pppoe/pppoe_frame.h"
#include "netupdate/transport/waiting.h"
#include "platform/uefi/ip4.h"

namespace orvo {

class PPPOEService final : private PppCarrier {
 public:
  ~PPPOEService() { PPPOE_Stop(); }

  // The three stages, each once. A failure wipes the credentials; a new try takes a new service.
  EFI_STATUS PPPOEInit(EFI_HANDLE controller, const PPPOEConfigData& config);

  // EFI_UNSUPPORTED when no concentrator gives us a session within about three seconds a step.
  EFI_STATUS Discovery();

  // EFI_INVALID_PARAMETER when the account is refused, EFI_UNSUPPORTED when the peer takes the
  // link down, EFI_TIMEOUT when it falls silent. `dns_server` is zero when the peer names none.
  EFI_STATUS Session(EFI_IPv4_ADDRESS& address, EFI_IPv4_ADDRESS& dns_server);

  // May be called at any stage, and again.
  void PPPOE_Stop();

  bool holds_credentials() const { return ppp_.credentials.has_value(); }

 private:
  enum class PPPOEState { IDLE, PADI_SENT, PADR_SENT, SESSION, TERMINATED };
  enum class PppoeFailureCode { kNone, kDiscovery, kLcp, kPap, kChap, kIpcp };

  struct DiscoveryTags;

  // pppoe_service.cc
  EFI_STATUS PPPOEEnvironmentInit(EFI_HANDLE controller);
  static void EFIAPI PPPOEDiscoveryTimer(EFI_EVENT event, void* service);
  void CheckLink();
  void ReceiveFrame(ByteView bytes);
  void PPPOEReceiveSession(const PppoeFrame& frame);
  Buffer NewPppFrame(PppProtocol protocol, std::span<const ByteView> pieces) const;
  EFI_STATUS SendPppPacket(PppProtocol protocol, std::span<const ByteView> pieces) override;
  EFI_STATUS PPPOE_Send_Frame(Buffer frame);
  EFI_STATUS Await(const std::function<bool()>& done);
  EFI_STATUS EndAttempt(EFI_STATUS status);

  // discovery.cc
  void SendDiscoveryFrame(PppoeCode code, const EthernetAddress& destination, ByteView tags);
  void SendSolicitation(PppoeCode code, const EthernetAddress& destination);
  void PPPOESendPADI();
  void PPPOESendPADR();
  void PPPOESendPADT();
  void RepeatSolicitation();
  void PPPOEReceiveDiscovery(const PppoeFrame& frame);
  void PPPOEReceivePADO(const PppoeFrame& frame, const DiscoveryTags& tags);
  void PPPOEReceivePADS(const PppoeFrame& frame, const DiscoveryTags& tags);
  void PPPOEReceivePADT(const PppoeFrame& frame);
  bool Expects(const PppoeFrame& frame, PPPOEState state) const;
  void PPPOETerminate();

  // session.cc
  EFI_STATUS RunPhase(PppProtocol phase, const std::function<bool()>& done);
  EFI_STATUS OpenLink();
  EFI_STATUS Authenticate();
  EFI_STATUS ObtainAddress();
  EFI_STATUS Init_MnpConfig();

  PPPOEState state_ = PPPOEState::IDLE;
  PppoeFailureCode failure_ = PppoeFailureCode::kNone;
  int repeats_ = 0;
  uint32_t PPPOEHostUniq = 0;
  std::vector<uint8_t> ac_cookie_;
  EthernetAddress concentrator_ = {};
  uint16_t session_id_ = 0;
  PppProtocolList ppp_{*this};

  // A port filters for one EtherType, and a PADT must be seen during the session too.
  FramePort discovery_port_;
  FramePort session_port_;
  ServiceChild<EFI_IP4_PROTOCOL> ip4_;
  Event timer_;
  Waiter waiter_;
};

}  // namespace orvo
