// The discovery stage: PADI, PADO, PADR and PADS, and the PADT that ends a session.
#include "netupdate/ascii.h"
#include "netupdate/failure_log.h"
#include "netupdate/pppoe/pppoe_service.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

constexpr std::string_view kServiceName = "BIOS";
constexpr int kMostRepeats = 5;

const char* ErrorName(PppoeTagType type) {
  switch (type) {
    case PppoeTagType::kServiceNameError:
      return "Service-Name-Error";
    case PppoeTagType::kAcSystemError:
      return "AC-System-Error";
    case PppoeTagType::kGenericError:
      return "Generic-Error";
    default:
      return nullptr;
  }
}

}  // namespace

// What a concentrator's frame says.
struct PPPOEService::DiscoveryTags {
  explicit DiscoveryTags(const std::vector<PppoeTag>& tags) {
    for (const PppoeTag& tag : tags) {
      if (tag.type == PppoeTagType::kServiceName) {
        if (last_service) DebugPrint("more than one service name received\n");
        last_service = AsText(tag.value);
        offers_our_service |= last_service == kServiceName;
      }
      if (tag.type == PppoeTagType::kAcName) ACName = tag.value;
      if (tag.type == PppoeTagType::kAcCookie) cookie = tag.value;
      if (tag.type == PppoeTagType::kHostUniq) host_uniq = tag.value;
      if (const char* name = ErrorName(tag.type)) error = name;
    }
  }

  // Whether the frame answers the solicitation that carried this number.
  bool Answers(uint32_t ours) const {
    if (!host_uniq) {
      DebugPrint("HaveHostUniq = 0\n");
    } else if (host_uniq->size() != sizeof(ours)) {
      DebugPrint("Host-Uniq tag has wrong length: %x\n", host_uniq->size());
    } else if (const uint32_t theirs = ByteReader(*host_uniq).U32(); theirs != ours) {
      DebugPrint("HostUniq = %x PPPOEService->PPPOEHostUniq = %x\n", theirs, ours);
    } else {
      return true;
    }
    return false;
  }

  std::optional<std::string_view> last_service;
  bool offers_our_service = false;
  std::optional<ByteView> ACName;
  std::optional<ByteView> host_uniq;
  ByteView cookie;
  const char* error = nullptr;
};

EFI_STATUS PPPOEService::Discovery() {
  DebugPrint("PPPOE Discovery Phase\n");
  EFI_STATUS armed = EFI_SUCCESS;
  {
    const ScopedTpl no_input(TPL_CALLBACK);
    const auto receive = [this](ByteView frame) { ReceiveFrame(frame); };
    armed = discovery_port_.StartReceiving(receive);
    armed = FirstError(armed, session_port_.StartReceiving(receive));
    if (armed == EFI_ALREADY_STARTED) {
      DebugPrint("EFI ALREADY STARTED\n");
    } else if (Failed(armed)) {
      return EndAttempt(LogFailure(armed, "Mnp error, Status=%r.\n"));
    } else {
      state_ = PPPOEState::PADI_SENT;
      PPPOESendPADI();
    }
  }
  const EFI_STATUS status = Await([this] { return state_ == PPPOEState::SESSION; });
  return Failed(status) ? EndAttempt(LogFailure(status, "Discovery fail\n")) : armed;
}

void PPPOEService::SendDiscoveryFrame(PppoeCode code, const EthernetAddress& destination,
                                      ByteView tags) {
  const PppoeHeader header = {destination, discovery_port_.address(), EtherType::kPppoeDiscovery,
                              code, session_id_};
  PPPOE_Send_Frame(NewPppoeFrame(header, {&tags, 1}));
}

void PPPOEService::SendSolicitation(PppoeCode code, const EthernetAddress& destination) {
  ByteWriter tags;
  AppendPppoeTag(tags, PppoeTagType::kServiceName, ElementBytes(kServiceName));
  AppendPppoeTag(tags, PppoeTagType::kHostUniq, BytesOf(++PPPOEHostUniq));
  if (!ac_cookie_.empty()) AppendPppoeTag(tags, PppoeTagType::kAcCookie, ac_cookie_);
  SendDiscoveryFrame(code, destination, tags.bytes());
}

void PPPOEService::PPPOESendPADI() {
  DebugPrint("PPPOE PADI\n");
  SendSolicitation(PppoeCode::kPadi, kEthernetBroadcast);
}

void PPPOEService::PPPOESendPADR() {
  DebugPrint("PPPOE PADR\n");
  SendSolicitation(PppoeCode::kPadr, concentrator_);
}

void PPPOEService::PPPOESendPADT() {
  DebugPrint("PPPOE PADT\n");
  SendDiscoveryFrame(PppoeCode::kPadt, concentrator_, {});
}

void PPPOEService::RepeatSolicitation() {
  const bool searching = state_ == PPPOEState::PADI_SENT;
  const char* name = searching ? "PADI" : "PADR";
  DebugPrint("PPPOE Debug Message:Timing State %a\n", name);
  if (repeats_ == kMostRepeats) {
    DebugPrint("PPPOE Debug Message:%a retries exceeded\n", name);
    failure_ = PppoeFailureCode::kDiscovery;
    return PPPOETerminate();
  }
  DebugPrint("PPPOE Debug Message:sending %a\n", name);
  ++repeats_;
  searching ? PPPOESendPADI() : PPPOESendPADR();
}

void PPPOEService::PPPOEReceiveDiscovery(const PppoeFrame& frame) {
  DebugPrint("Receive Discovery Session\n");
  const std::optional<std::vector<PppoeTag>> tags = ParsePppoeTags(frame.payload);
  if (!tags) return DebugPrint("Tags is Invalid\n");
  switch (frame.code) {
    case PppoeCode::kPado:
      if (frame.session_id != 0) return DebugPrint("PADO with nonzero session id\n");
      if (Expects(frame, PPPOEState::PADI_SENT)) PPPOEReceivePADO(frame, DiscoveryTags(*tags));
      return;
    case PppoeCode::kPads:
      if (Expects(frame, PPPOEState::PADR_SENT)) PPPOEReceivePADS(frame, DiscoveryTags(*tags));
      return;
    case PppoeCode::kPadt:
      if (frame.session_id == 0) return DebugPrint("PADT with 0 session id\n");
      if (Expects(frame, PPPOEState::SESSION)) PPPOEReceivePADT(frame);
      return;
    default:
      DebugPrint("PPPOE Debug Message: unkown packet code 0x%x\n", frame.code);
  }
}

bool PPPOEService::Expects(const PppoeFrame& frame, PPPOEState state) const {
  if (frame.destination == kEthernetBroadcast) {
    DebugPrint("%a Destion is broadcast address\n",
               frame.code == PppoeCode::kPadt ? "PADT" : "PADO");
  } else if (state_ != state) {
    DebugPrint("State Error: %d\n", state_);
  } else if (state != PPPOEState::PADI_SENT && frame.source != concentrator_) {
    DebugPrint("Packet not from expected server\n");
  } else {
    return true;
  }
  return false;
}

void PPPOEService::PPPOEReceivePADO(const PppoeFrame& frame, const DiscoveryTags& tags) {
  DebugPrint("PPPOE Receive PADO\n");
  if (!tags.Answers(PPPOEHostUniq)) return;
  if (!tags.ACName) return DebugPrint("ACName == NULL\n");
  if (tags.error != nullptr) return DebugPrint("ERROR Type\n");
  if (!tags.offers_our_service) return DebugPrint("CheckPassFlag = %x\n", false);

  concentrator_ = frame.source;
  ac_cookie_.assign(tags.cookie.begin(), tags.cookie.end());
  state_ = PPPOEState::PADR_SENT;
  repeats_ = 0;
  PPPOESendPADR();
}

void PPPOEService::PPPOEReceivePADS(const PppoeFrame& frame, const DiscoveryTags& tags) {
  DebugPrint("PPPOE Receive PADS\n");
  if (!tags.last_service || !tags.Answers(PPPOEHostUniq)) return;
  DebugPrint("ServiceName = %a\n", *tags.last_service);
  if (tags.error != nullptr) return DebugPrint("ErrorType: %s\n", tags.error);
  if (frame.session_id == 0) return;

  session_id_ = frame.session_id;
  state_ = PPPOEState::SESSION;
  if (tags.last_service != kServiceName) {
    failure_ = PppoeFailureCode::kDiscovery;
    return PPPOETerminate();
  }
  // The peer's first request may come before ours is sent.
  ppp_.lcp.LCPCurrentState = PppState::REQ_SENT;
}

void PPPOEService::PPPOEReceivePADT(const PppoeFrame& frame) {
  DebugPrint("PPPOEReceivePADT\n");
  if (frame.session_id != session_id_) return;
  state_ = PPPOEState::TERMINATED;
  failure_ = PppoeFailureCode::kDiscovery;
  SetLinkLost(true);
}

void PPPOEService::PPPOETerminate() {
  DebugPrint("PPPOETerminate\n");
  if (state_ == PPPOEState::IDLE) return DebugPrint("PPPOE Current State is IDLE\n");
  if (state_ == PPPOEState::SESSION) PPPOESendPADT();
  state_ = PPPOEState::IDLE;
  DebugPrint("PPPOEState set to IDLE\n");
}

}  // namespace orvo
