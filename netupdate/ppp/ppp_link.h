// The calling side of a PPP link: the state of LCP, PAP, CHAP and IPCP, and the way in for the
// peer's packets. Nothing is sent again on a timer; whoever waits on the link bounds the wait.
#pragma once

#include <optional>
#include <span>

#include "netupdate/ppp/credentials.h"
#include "netupdate/ppp/ppp_packet.h"

namespace orvo {

// What takes the link's packets to the peer.
class PppCarrier {
 public:
  // The packet comes in pieces, so that a password is copied nowhere but into the frame.
  virtual EFI_STATUS SendPppPacket(PppProtocol protocol, std::span<const ByteView> pieces) = 0;

 protected:
  ~PppCarrier() = default;
};

enum class PppState : uint8_t {
  INITIAL,
  STARTING,
  CLOSED,
  STOPPED,
  CLOSING,
  STOPPING,
  REQ_SENT,
  ACK_RCVD,
  ACK_SENT,
  OPENED,
};

constexpr bool IsDown(PppState state) {
  return state == PppState::STARTING || state == PppState::CLOSED || state == PppState::STOPPED;
}

struct LCPService {
  PppState LCPCurrentState = PppState::INITIAL;
  uint32_t magic_number = 0;
  PppProtocol authentication = PppProtocol::kNone;  // What the peer asked for.
  uint8_t ReceiveIdentifier = 0;                    // Of the last LCP or IPCP packet.
  int requests_after_nak = 0;

  // Our request: the peer may nak a smaller MRU, and reject either option.
  uint16_t MRU = kPppoeMru;
  bool mru_flag = true;
  bool magic_number_flag = true;
};

struct PAPService {
  bool request_sent = false;
  bool refused = false;
};

struct CHAPService {
  bool refused = false;
};

struct IPCPService {
  PppState IPCPCurrentState = PppState::INITIAL;
  EFI_IPv4_ADDRESS address = {};
  EFI_IPv4_ADDRESS primary_dns = {};
  EFI_IPv4_ADDRESS secondary_dns = {};
  bool request_primary_dns = true;
  bool request_secondary_dns = true;
};

struct PppProtocolList {
  PppCarrier& carrier;
  std::optional<PPPOEConfigData> credentials = {};  // Until the link has failed or is stopped.
  uint8_t last_identifier = 0;                      // Of our requests, whatever their protocol.

  LCPService lcp = {};
  PAPService pap = {};
  CHAPService chap = {};
  IPCPService ipcp = {};
};

void PPPEnvironmentInit(PppProtocolList& list, const PPPOEConfigData& config);

// Takes the payload of a session frame: the protocol number and a packet.
void PPP_Interpret(PppProtocolList& list, ByteView payload);

// Sends the request that begins the protocol's phase. All but LCP need the link open.
EFI_STATUS CheckPPPOutput(PppProtocolList& list, PppProtocol phase);

}  // namespace orvo
