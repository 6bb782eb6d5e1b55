#include "netupdate/transport/tcp_session.h"

#include "netupdate/transport/instance.h"

namespace orvo {
namespace {

constexpr uint16_t kHttpPort = 80;
constexpr uint8_t kTimeToLive = 128;
constexpr uint32_t kBufferSize = 0xFFFF;

constexpr EFI_TCP4_OPTION kOptions = {
    .ReceiveBufferSize = kBufferSize,
    .SendBufferSize = kBufferSize,
    .MaxSynBackLog = 5,
    .ConnectionTimeout = 15,
    .DataRetries = 12,
    .FinTimeout = 2,
    .TimeWaitTimeout = 1,
    .KeepAliveProbes = 6,
    .KeepAliveTime = 7200,
    .KeepAliveInterval = 30,
    .EnableNagle = true,
};

constexpr EFI_EVENT_NOTIFY Tcp4ConnectNotify = SetFlagCallback;
constexpr EFI_EVENT_NOTIFY Tcp4TransmitNotify = SetFlagCallback;
constexpr EFI_EVENT_NOTIFY Tcp4ReceiveNotify = SetFlagCallback;
constexpr EFI_EVENT_NOTIFY Tcp4CloseNotify = SetFlagCallback;

}  // namespace

EFI_STATUS Tcp4pack::CreateTcp4Instance(EFI_HANDLE device) {
  Abort();
  return CreateInstance(tcp_, device,
                        {.locate = "Locate Tcp4 Binding Protocol Fail\n",
                         .create = "Create Tcp Instance Fail\n",
                         .open = "Open Tcp Protocol Fail\n"});
}

EFI_STATUS Tcp4pack::InitializeTcp4InstanceData() {
  EFI_STATUS status = connected_.Create(Tcp4ConnectNotify);
  if (!Failed(status)) status = TxFlag.Create(Tcp4TransmitNotify);
  if (!Failed(status)) status = received_.Create(Tcp4ReceiveNotify);
  if (!Failed(status)) status = closed_.Create(Tcp4CloseNotify);
  return LogFailure(status, "InitializeInstanceData() error, close events\n");
}

EFI_STATUS Tcp4pack::ConfigureTcp4Instance(EFI_IPv4_ADDRESS server) {
  DebugPrint("RemoteAddr = %a \nRemotePort = %d\n", DottedText(server), kHttpPort);
  EFI_TCP4_OPTION options = kOptions;
  const EFI_TCP4_CONFIG_DATA config = {.TimeToLive = kTimeToLive,
                                       .AccessPoint = {.StationAddress = station_,
                                                       .SubnetMask = subnet_mask_,
                                                       .RemoteAddress = server,
                                                       .RemotePort = kHttpPort,
                                                       .ActiveFlag = true},
                                       .ControlOption = &options};
  const EFI_STATUS status = tcp_->Configure(tcp_.get(), &config);
  configured_ = !Failed(status);
  return LogFailure(status, "TCP Configure Fail\n");
}

EFI_STATUS Tcp4pack::HTTPAddRoute(const RouteTable& routes) {
  DebugPrint("HTTP Route\n");
  return LogFailure(AddRoutes(tcp_.get(), routes), "TCP Add Route Fail, Status = %r\n");
}

EFI_STATUS Tcp4pack::Connect() {
  DebugPrint("TCP Connect\n");
  EFI_TCP4_CONNECTION_TOKEN token = {};
  connected_.Prepare(token.CompletionToken);
  const EFI_STATUS status = tcp_->Connect(tcp_.get(), &token);
  if (Failed(status)) return LogFailure(status, "Connect to Server Fail\n");
  DebugPrint("Tcp4->Connect success\n");
  return LogFailure(Await(connected_, token.CompletionToken), "Connect to Flag Fail=%r\n");
}

EFI_STATUS Tcp4pack::HttpTransmit(std::string request) {
  if (!configured_) return EFI_NOT_STARTED;
  EFI_TCP4_COMPLETION_TOKEN& token = transmit_token_.CompletionToken;
  if (std::exchange(transmitting_, false)) {
    if (const EFI_STATUS status = Await(TxFlag, token); Failed(status)) return status;
  }

  request_ = std::move(request);
  DebugPrint("TransferData = %a\n", request_);
  const auto size = static_cast<uint32_t>(request_.size());
  transmit_data_ = {.Push = true, .DataLength = size, .FragmentTable = {{size, request_.data()}}};
  transmit_token_.Packet.TxData = &transmit_data_;
  TxFlag.Prepare(token);
  const EFI_STATUS status = tcp_->Transmit(tcp_.get(), &transmit_token_);
  DebugPrint("HttpTransmit Status = %r\n", status);
  if (Failed(status)) return status;
  transmitting_ = !TxFlag.done();
  return transmitting_ ? status : token.Status;
}

EFI_STATUS Tcp4pack::Receive(MutableBytes room, size_t& count) {
  count = 0;
  if (!configured_) return EFI_NOT_STARTED;
  const auto size = static_cast<uint32_t>(std::min<size_t>(room.size(), kBufferSize));
  EFI_TCP4_RECEIVE_DATA data = {.DataLength = size, .FragmentTable = {{size, room.data()}}};
  EFI_TCP4_IO_TOKEN token = {};
  token.Packet.RxData = &data;
  received_.Prepare(token.CompletionToken);
  EFI_STATUS status = tcp_->Receive(tcp_.get(), &token);
  if (!Failed(status)) status = Await(received_, token.CompletionToken);
  if (Failed(status)) return status;
  count = std::min(data.FragmentTable[0].FragmentLength, size);
  return count != 0 ? EFI_SUCCESS : EFI_CONNECTION_FIN;
}

EFI_STATUS Tcp4pack::Close() {
  if (!configured_) return EFI_NOT_STARTED;
  EFI_TCP4_CLOSE_TOKEN token = {};
  closed_.Prepare(token.CompletionToken);
  const EFI_STATUS status = tcp_->Close(tcp_.get(), &token);
  if (Failed(status)) return LogFailure(status, "Kolbe: close Cmd Tcp4 fail1\n");
  return LogFailure(Await(closed_, token.CompletionToken), "Kolbe: close Cmd Tcp4 fail2\n");
}

void Tcp4pack::Abort() {
  if (std::exchange(configured_, false)) tcp_->Configure(tcp_.get(), nullptr);
  transmitting_ = false;
}

EFI_STATUS Tcp4pack::CloseTcp4Instance() {
  DebugPrint("Debug: Close TCP4 Protocol\n");
  Abort();
  return LogFailure(tcp_.Destroy(), "TcpSb->DestroyChild() = %r\n");
}

// The driver no longer holds the token when this returns.
EFI_STATUS Tcp4pack::Await(const Completion& completion, EFI_TCP4_COMPLETION_TOKEN& token) {
  const EFI_STATUS status = waiter_.For(completion, tcp_.get(), kLongestWait);
  if (!Failed(status)) return token.Status;
  // A driver need not implement Cancel, but must let go of its tokens when it is reset.
  tcp_->Cancel(tcp_.get(), &token);
  Abort();
  return status;
}

}  // namespace orvo
