// The service's life, its timer, and the way of frames in and out.
#include "netupdate/pppoe/pppoe_service.h"

#include "core/hardware.h"
#include "netupdate/transport/instance.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

constexpr uint64_t kTimerPeriod = Milliseconds(500);

// Nothing answers at this port, so reading it takes a bus cycle and does no more.
constexpr uint16_t kDelayPort = 0xEB;
constexpr int kDelayReads = 10;

// Those that the platform's stack did not take out would flood the log.
bool CarriesDatagram(const PppoeFrame& frame) {
  return frame.ether_type == EtherType::kPppoeSession &&
         PppProtocol{ByteReader(frame.payload).BigU16()} == PppProtocol::kIpv4;
}

}  // namespace

EFI_STATUS PPPOEService::PPPOEInit(EFI_HANDLE controller, const PPPOEConfigData& config) {
  DebugPrint("PPPOE Start\n");
  if (controller == nullptr) return EFI_ABORTED;
  EFI_STATUS status = PPPOEEnvironmentInit(controller);
  if (Failed(status)) return LogFailure(status, "PPPOE Environment Init Fail = %r\n");
  status = CreateTimerEvent(timer_, PPPOEDiscoveryTimer, this, TimerPeriodic, kTimerPeriod);
  if (Failed(status)) return LogFailure(status, "Init create Callback event = %r\n");
  PPPEnvironmentInit(ppp_, config);
  DebugPrint("PPPOE Environment Success\n");
  return EFI_SUCCESS;
}

EFI_STATUS PPPOEService::PPPOEEnvironmentInit(EFI_HANDLE controller) {
  DebugPrint("PPPOE Environment Init\n");
  EFI_STATUS status = discovery_port_.Open(controller, EtherType::kPppoeDiscovery);
  if (!Failed(status)) status = session_port_.Open(controller, EtherType::kPppoeSession);
  if (Failed(status)) return status;
  return CreateInstance(ip4_, controller,
                        {.locate = "Locate Ip Service Binding Protocol Fail= %r\n",
                         .create = "Create Ip Child Handle Fail = %r\n",
                         .open = "Open Ip Protocol Fail= %r\n"});
}

void PPPOEService::PPPOE_Stop() {
  const ScopedTpl no_input(TPL_CALLBACK);
  if (timer_) {
    DebugPrint("PPPOE_Stop start\n");
    if (auto* record = LocateProtocol<PppoeSessionRecord>()) record->valid = false;
    PPPOETerminate();
    SetLinkLost(false);
    DebugPrint("PPPOE Stop\n");
  }
  timer_.Close();
  ppp_.credentials.reset();
  ip4_.Destroy();
  session_port_.Close();
  discovery_port_.Close();
}

void EFIAPI PPPOEService::PPPOEDiscoveryTimer(EFI_EVENT, void* service) {
  auto& self = *static_cast<PPPOEService*>(service);
  if (self.state_ == PPPOEState::PADI_SENT || self.state_ == PPPOEState::PADR_SENT) {
    self.RepeatSolicitation();
  } else if (self.state_ == PPPOEState::SESSION) {
    self.CheckLink();
  }
}

void PPPOEService::CheckLink() {
  if (IsDown(ppp_.lcp.LCPCurrentState)) failure_ = PppoeFailureCode::kLcp;
  if (IsDown(ppp_.ipcp.IPCPCurrentState)) failure_ = PppoeFailureCode::kIpcp;
}

void PPPOEService::ReceiveFrame(ByteView bytes) {
  if (bytes.size() < kEthernetHeaderSize + kPppoeHeaderSize) {
    return DebugPrint("Receive Discovery Packet Size Error\n");
  }
  const std::optional<PppoeFrame> frame = PPPOECheckTag(bytes);
  if (!frame) return DebugPrint("Packet is Invalid\n");
  if (CarriesDatagram(*frame)) return;
  LogFrame("Receive_PPPOE_Frame", *frame);
  if (frame->ether_type == EtherType::kPppoeDiscovery) return PPPOEReceiveDiscovery(*frame);
  PPPOEReceiveSession(*frame);
}

void PPPOEService::PPPOEReceiveSession(const PppoeFrame& frame) {
  DebugPrint("Receive Session Phase\n");
  if (frame.code != PppoeCode::kSession) {
    DebugPrint("Session stage packet with non-0 code\n");
  } else if (state_ != PPPOEState::SESSION || frame.session_id != session_id_) {
    DebugPrint("Session id is no match\n");
  } else if (frame.source != concentrator_) {
    DebugPrint("Packet not from expected server\n");
  } else if (frame.destination != session_port_.address()) {
    DebugPrint("Packet is not directly for us\n");
  } else {
    PPP_Interpret(ppp_, frame.payload);
  }
}

Buffer PPPOEService::NewPppFrame(PppProtocol protocol, std::span<const ByteView> pieces) const {
  ByteWriter number;
  number.BigU16(static_cast<uint16_t>(protocol));
  std::vector<ByteView> payload = {number.bytes()};
  for (const ByteView piece : pieces) payload.push_back(piece);
  return NewPppoeFrame({concentrator_, session_port_.address(), EtherType::kPppoeSession,
                        PppoeCode::kSession, session_id_},
                       payload);
}

EFI_STATUS PPPOEService::SendPppPacket(PppProtocol protocol, std::span<const ByteView> pieces) {
  if (state_ != PPPOEState::SESSION) return EFI_NOT_READY;
  return PPPOE_Send_Frame(NewPppFrame(protocol, pieces));
}

EFI_STATUS PPPOEService::PPPOE_Send_Frame(Buffer frame) {
  if (!frame) return LogFailure(EFI_OUT_OF_RESOURCES, "EFI OUT OF RESOURCES\n");
  const PppoeFrame parts = *PPPOECheckTag(frame.view());
  LogFrame("PPPOE_Send_Frame", parts);
  FramePort& port = parts.ether_type == EtherType::kPppoeSession ? session_port_ : discovery_port_;
  return port.Send(std::move(frame));
}

// Any failure ends the wait, with EFI_UNSUPPORTED.
EFI_STATUS PPPOEService::Await(const std::function<bool()>& done) {
  const auto failed = [this] { return failure_ != PppoeFailureCode::kNone; };
  const auto settled = [&] {
    const ScopedTpl no_input(TPL_CALLBACK);
    return failed() || done();
  };
  const EFI_STATUS status = waiter_.Until(kLongestWait, settled, [this] {
    for (int i = 0; i < kDelayReads; ++i) ReadPort(kDelayPort);
    session_port_.Poll();
  });
  return failed() ? EFI_UNSUPPORTED : status;
}

EFI_STATUS PPPOEService::EndAttempt(EFI_STATUS status) {
  const ScopedTpl no_input(TPL_CALLBACK);
  ppp_.credentials.reset();
  return status;
}

}  // namespace orvo
