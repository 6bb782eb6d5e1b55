#include "netupdate/transport/udp_session.h"

#include <algorithm>

#include "netupdate/ascii.h"
#include "netupdate/transport/instance.h"

namespace orvo {
namespace {

constexpr uint16_t kDnsPort = 53;
constexpr uint8_t kTimeToLive = 64;
constexpr uint64_t kDatagramWait = Seconds(10);

constexpr EFI_EVENT_NOTIFY Udp4TransmitNotify = SetFlagCallback;
constexpr EFI_EVENT_NOTIFY Udp4ReceiveNotify = SetFlagCallback;

Buffer Gather(const EFI_UDP4_RECEIVE_DATA& datagram) {
  Buffer message = Buffer::Allocate(datagram.DataLength);
  size_t filled = 0;
  for (const NetworkFragment& piece :
       std::span(&datagram.FragmentTable[0], datagram.FragmentCount)) {
    const ByteView bytes(static_cast<const uint8_t*>(piece.FragmentBuffer), piece.FragmentLength);
    filled += CopyBytes(Clip(message.bytes(), filled), bytes);
  }
  message.Truncate(filled);
  return message;
}

}  // namespace

Udp4pack::Udp4pack(EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask, EFI_IPv4_ADDRESS server,
                   uint16_t station_port)
    : udp4_cfg_data_{.AcceptBroadcast = true,
                     .AllowDuplicatePort = true,
                     .TimeToLive = kTimeToLive,
                     .StationAddress = station,
                     .SubnetMask = subnet_mask,
                     .StationPort = station_port,
                     .RemoteAddress = server,
                     .RemotePort = kDnsPort},
      Udp4SessionData{station, 0, server, kDnsPort} {}

EFI_STATUS Udp4pack::CreateUdp4Instance(EFI_HANDLE device) {
  return CreateInstance(udp_, device,
                        {.locate = "Locate Udp4 Binding Protocol Fail\n",
                         .create = "Create Udp Instance Fail\n",
                         .open = "Open Udp Protocol Fail Status = %r\n"});
}

EFI_STATUS Udp4pack::InitializeUdp4InstanceData() {
  const EFI_STATUS status = LogFailure(TxFlag.Create(Udp4TransmitNotify),
                                       "CreateEvent TransmitCallback error, Status = %r\n");
  if (Failed(status)) return status;
  return LogFailure(received_.Create(Udp4ReceiveNotify),
                    "CreateEvent ReceiveCallback error, Status = %r\n");
}

EFI_STATUS Udp4pack::ConfigureUdp4Instance() {
  DebugPrint("SubnetMask = %a \n", DottedText(udp4_cfg_data_.SubnetMask));
  return LogFailure(udp_->Configure(udp_.get(), &udp4_cfg_data_), "UDP Configure Fail\n");
}

EFI_STATUS Udp4pack::DNSAddRoute(const RouteTable& routes) {
  DebugPrint("DNS Route\n");
  return LogFailure(AddRoutes(udp_.get(), routes), "Udp Add Route Fail, Status = %r\n");
}

EFI_STATUS Udp4pack::LearnStationPort() {
  const EFI_STATUS status =
      udp_->GetModeData(udp_.get(), &udp4_cfg_data_, nullptr, nullptr, nullptr);
  Udp4SessionData.SourcePort = udp4_cfg_data_.StationPort;
  DebugPrint("DNSptr->Udp4CfgData->StationPort=%d\n", udp4_cfg_data_.StationPort);
  return status;
}

EFI_STATUS Udp4pack::CloseUdp4Instance() {
  DebugPrint("Debug: Close UDP4 Protocol\n");
  return LogFailure(udp_.Destroy(), "UdpSb->DestroyChild() = %r\n");
}

EFI_STATUS Udp4pack::DNSTransmit(ByteView message) {
  if (!udp_) return EFI_NOT_STARTED;
  DebugPrint("DNS TransferData = %a\n", HexText(message));
  const auto size = static_cast<uint32_t>(message.size());
  EFI_UDP4_TRANSMIT_DATA data = {.UdpSessionData = &Udp4SessionData,
                                 .DataLength = size,
                                 .FragmentTable = {{size, const_cast<uint8_t*>(message.data())}}};
  EFI_UDP4_COMPLETION_TOKEN token = {};
  token.Packet.TxData = &data;
  TxFlag.Prepare(token);
  const EFI_STATUS status = udp_->Transmit(udp_.get(), &token);
  if (Failed(status)) return status;
  sent_at_ = waiter_.clock();
  return LogFailure(Await(TxFlag, token, kDatagramWait), "Udp4Pack->TransmitToken.Status = %r\n");
}

EFI_STATUS Udp4pack::UDPReceive(Buffer& message) {
  if (!udp_) return EFI_NOT_STARTED;
  DebugPrint("UDPReceive()\n");
  EFI_UDP4_COMPLETION_TOKEN token = {};
  received_.Prepare(token);
  EFI_STATUS status = LogFailure(udp_->Receive(udp_.get(), &token), "DNSReceive failed: %r\n");
  if (Failed(status)) return status;
  const uint64_t waited = waiter_.clock() - sent_at_;
  status = Await(received_, token, kDatagramWait - std::min(waited, kDatagramWait));
  if (Failed(status)) return status;

  const EFI_UDP4_RECEIVE_DATA* datagram = token.Packet.RxData;
  if (datagram == nullptr) return EFI_DEVICE_ERROR;
  const bool from_server = IsFromServer(datagram->UdpSession);
  if (from_server) message = Gather(*datagram);
  const bool whole = message.size() == datagram->DataLength;
  Boot().SignalEvent(datagram->RecycleSignal);
  if (!from_server) return EFI_PROTOCOL_ERROR;
  return whole ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

// Whoever else sends one may be guessing at our question.
bool Udp4pack::IsFromServer(const EFI_UDP4_SESSION_DATA& session) const {
  if (session.SourceAddress == Udp4SessionData.DestinationAddress &&
      session.SourcePort == kDnsPort) {
    return true;
  }
  DebugPrint("DNS: a datagram from %a:%d, not from the server\n", DottedText(session.SourceAddress),
             session.SourcePort);
  return false;
}

// The driver no longer holds the token when this returns.
EFI_STATUS Udp4pack::Await(const Completion& completion, EFI_UDP4_COMPLETION_TOKEN& token,
                           uint64_t limit) {
  const EFI_STATUS status = waiter_.For(completion, udp_.get(), limit);
  if (!Failed(status)) return token.Status;
  udp_->Cancel(udp_.get(), &token);
  const bool came_at_the_last_moment = token.Status == EFI_SUCCESS;
  return came_at_the_last_moment ? EFI_SUCCESS : status;
}

}  // namespace orvo
