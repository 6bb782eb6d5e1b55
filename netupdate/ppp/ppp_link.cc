#include "netupdate/ppp/ppp_link.h"

#include "netupdate/ppp/authentication.h"
#include "netupdate/ppp/ipcp.h"
#include "netupdate/ppp/lcp.h"
#include "netupdate/ppp/senders.h"
#include "netupdate/random.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

struct Interpreter {
  PppProtocol protocol;
  void (*interpret)(PppProtocolList& list, const PppPacket& packet);
};

constexpr Interpreter kInterpreters[] = {
    {PppProtocol::kLcp, PPP_LCP_Interpret},
    {PppProtocol::kPap, PPP_PAP_Interpret},
    {PppProtocol::kChap, PPP_CHAP_Interpret},
    {PppProtocol::kIpcp, PPP_NCP_IP_Interpret},
};

// Datagrams are the platform's business, also when their protocol number is cut to one byte.
bool IsDatagram(PppProtocol protocol) {
  return protocol == PppProtocol::kIpv4 ||
         static_cast<uint16_t>(protocol) >> 8 == static_cast<uint16_t>(PppProtocol::kIpv4);
}

}  // namespace

void PPPEnvironmentInit(PppProtocolList& list, const PPPOEConfigData& config) {
  DebugPrint("PPP Environment Init\n");
  list.credentials = config;
  list.lcp.magic_number = std::max(MakeRandom32(), uint32_t{1});  // Zero is not allowed.
}

void PPP_Interpret(PppProtocolList& list, ByteView payload) {
  ByteReader in(payload);
  const PppProtocol protocol{in.BigU16()};
  if (!in.ok() || IsDatagram(protocol)) return;
  for (const Interpreter& interpreter : kInterpreters) {
    if (interpreter.protocol != protocol) continue;
    const std::optional<PppPacket> packet = ParsePppPacket(protocol, in.Rest());
    if (!packet) return DebugPrint("Malformed PPP packet of protocol %x\n", protocol);
    return interpreter.interpret(list, *packet);
  }
  LCP_Send_Protocol_Reject(list, payload);
}

EFI_STATUS CheckPPPOutput(PppProtocolList& list, PppProtocol phase) {
  DebugPrint("Check PPP Output\n");
  if (phase == PppProtocol::kLcp) return PPP_LCP_Control(list);
  if (list.lcp.LCPCurrentState != PppState::OPENED) return EFI_INVALID_PARAMETER;
  switch (phase) {
    case PppProtocol::kPap:
      return PAP_Send_Authenticate(list);
    case PppProtocol::kChap:
      return EFI_SUCCESS;  // The peer begins.
    case PppProtocol::kIpcp:
      return NCP_IP_Send_Config_Req(list);
    default:
      return EFI_INVALID_PARAMETER;
  }
}

}  // namespace orvo
