// The session stage: LCP, authentication and IPCP in turn, and then the word to the platform.
#include "netupdate/ascii.h"
#include "netupdate/failure_log.h"
#include "netupdate/pppoe/pppoe_service.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

// The platform may keep a pointer to the record, so it stays when the session has ended.
struct Publication {
  PppoeSessionRecord record;
  PublishedProtocol published;
};

ModuleState<Publication> g_publication;

EFI_STATUS FindOrPublishRecord(PppoeSessionRecord*& record) {
  EFI_STATUS status = LocateProtocol(record);
  if (status != EFI_NOT_FOUND) {
    return LogFailure(status, "OrvoPppoeData LocateProtocol fail Status=%r\n");
  }
  record = &g_publication->record;
  status = g_publication->published.Install(record, ImageHandle());
  DebugPrint("OrvoPppoeData InstallProtocolInterface Status=%r\n", status);
  return status;
}

}  // namespace

EFI_STATUS PPPOEService::Session(EFI_IPv4_ADDRESS& address, EFI_IPv4_ADDRESS& dns_server) {
  DebugPrint("PPPOE Session Phase start\n");
  if (state_ != PPPOEState::SESSION) return EndAttempt(EFI_NOT_READY);
  EFI_STATUS status = OpenLink();
  if (!Failed(status)) status = Authenticate();
  if (!Failed(status)) status = ObtainAddress();
  if (Failed(status)) return EndAttempt(status);

  const ScopedTpl no_input(TPL_CALLBACK);
  address = ppp_.ipcp.address;
  dns_server = ppp_.ipcp.primary_dns;
  DebugPrint("!!PPP Connect IpConfig!!\n");
  status = LogFailure(Init_MnpConfig(), "Init_MnpConfig = %r\n");
  return Failed(status) ? EndAttempt(status) : status;
}

EFI_STATUS PPPOEService::RunPhase(PppProtocol phase, const std::function<bool()>& done) {
  {
    const ScopedTpl no_input(TPL_CALLBACK);
    const EFI_STATUS status = CheckPPPOutput(ppp_, phase);
    if (Failed(status)) return status;
  }
  return Await(done);
}

EFI_STATUS PPPOEService::OpenLink() {
  DebugPrint("!!PPP LCP Configure Request!!\n");
  // Without authentication the network phase may have begun, and ended, as the link opened.
  const auto opened = [this] {
    return ppp_.lcp.LCPCurrentState == PppState::OPENED ||
           ppp_.ipcp.IPCPCurrentState != PppState::INITIAL;
  };
  return LogFailure(RunPhase(PppProtocol::kLcp, opened), "LCP_FAIL\n");
}

EFI_STATUS PPPOEService::Authenticate() {
  const PppProtocol method = ppp_.lcp.authentication;
  if (method == PppProtocol::kNone) return EFI_SUCCESS;
  const bool with_pap = method == PppProtocol::kPap;
  const char* name = with_pap ? "PAP" : "CHAP";
  const bool& refused = with_pap ? ppp_.pap.refused : ppp_.chap.refused;
  DebugPrint("!!PPP %a Configure Request!!\n", name);

  // Success starts the network phase.
  EFI_STATUS status =
      RunPhase(method, [&] { return refused || ppp_.ipcp.IPCPCurrentState != PppState::INITIAL; });
  if (refused) {
    failure_ = with_pap ? PppoeFailureCode::kPap : PppoeFailureCode::kChap;
    status = EFI_INVALID_PARAMETER;
  }
  if (Failed(status)) DebugPrint("%a_FAIL\n", name);
  return status;
}

// Our request went as the network phase began.
EFI_STATUS PPPOEService::ObtainAddress() {
  DebugPrint("!!PPP IPCP Configure Request!!\n");
  EFI_STATUS status = Await([this] { return ppp_.ipcp.IPCPCurrentState == PppState::OPENED; });
  if (!Failed(status) && ppp_.ipcp.address == kNoIpv4Address) status = EFI_UNSUPPORTED;
  return LogFailure(status, "IPCP_FAIL\n");
}

EFI_STATUS PPPOEService::Init_MnpConfig() {
  PppoeSessionRecord* record = nullptr;
  const EFI_STATUS status = FindOrPublishRecord(record);
  if (Failed(status)) return status;
  *record = {.valid = true,
             .ClientAddress = session_port_.address(),
             .ServerAddress = concentrator_,
             .session_id = __builtin_bswap16(session_id_)};
  DebugPrint("IpConfigPtr->ClientAddress = %a\n", HexText(record->ClientAddress));
  DebugPrint("IpConfigPtr->ServerAddress = %a\n", HexText(record->ServerAddress));
  return EFI_SUCCESS;
}

}  // namespace orvo
