#include "netupdate/pppoe/frame_port.h"

#include "netupdate/transport/instance.h"
#include "platform/uefi/byte_writer.h"

namespace orvo {
namespace {

ByteView BytesAt(const void* start, size_t size) {
  return {static_cast<const uint8_t*>(start), size};
}

}  // namespace

EFI_STATUS FramePort::Open(EFI_HANDLE controller, EtherType type) {
  EFI_STATUS status = CreateInstance(mnp_, controller,
                                     {.locate = "Locate Mnp Service Binding Fail = %r\n",
                                      .create = "Create Mnp Child Fail= %r\n",
                                      .open = "Open Mnp Protocol Fail= %r\n"});
  if (Failed(status)) return status;
  status = ConfigureMnpEtherType(type);
  if (Failed(status)) return LogFailure(status, "Include Mnp Configuration Table Fail = %r\n");
  EFI_SIMPLE_NETWORK_MODE adapter = {};
  status = mnp_->GetModeData(mnp_.get(), nullptr, &adapter);
  address_ = adapter.CurrentAddress.Ethernet;
  return LogFailure(status, "Get Underlayer Mode(SnpMode) Fail = %r\n");
}

void FramePort::Close() {
  const ScopedTpl no_input(TPL_CALLBACK);
  if (mnp_) {
    mnp_->Cancel(mnp_.get(), nullptr);
    // A frame may have come whose notify has yet to run.
    if (const auto* frame = std::exchange(receive_token_.Packet.RxData, nullptr)) {
      Boot().SignalEvent(frame->RecycleEvent);
    }
    mnp_->Configure(mnp_.get(), nullptr);
  }
  mnp_.Destroy();
  received_.Close();
  transmissions_.clear();
}

EFI_STATUS FramePort::ConfigureMnpEtherType(EtherType type) {
  const EFI_MANAGED_NETWORK_CONFIG_DATA config = {.ProtocolTypeFilter = static_cast<uint16_t>(type),
                                                  .EnableUnicastReceive = true,
                                                  .EnableBroadcastReceive = true,
                                                  .FlushQueuesOnReset = true};
  return mnp_->Configure(mnp_.get(), &config);
}

EFI_STATUS FramePort::StartReceiving(Receiver receiver) {
  if (!mnp_) return EFI_NOT_STARTED;
  if (received_) return EFI_ALREADY_STARTED;
  receiver_ = std::move(receiver);
  EFI_STATUS status = received_.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, PPPOEReceiveNotify, this);
  if (!Failed(status)) status = ArmReceive();
  if (Failed(status)) received_.Close();
  return status;
}

EFI_STATUS FramePort::ArmReceive() {
  receive_token_ = {received_.get(), EFI_NOT_READY, {nullptr}};
  return mnp_->Receive(mnp_.get(), &receive_token_);
}

void EFIAPI FramePort::PPPOEReceiveNotify(EFI_EVENT, void* port) {
  auto& self = *static_cast<FramePort*>(port);
  if (Failed(self.receive_token_.Status) || self.receive_token_.Packet.RxData == nullptr) {
    DebugPrint("Mnp error, Status=%r.\n", self.receive_token_.Status);
    return;
  }
  self.Receive_PPPOE_Frame();
  LogFailure(self.ArmReceive(), "Mnp error, Status=%r.\n");
}

void FramePort::Receive_PPPOE_Frame() {
  const auto& data = *std::exchange(receive_token_.Packet.RxData, nullptr);
  ByteWriter frame;
  frame.Append(BytesAt(data.DestinationAddress, sizeof(EthernetAddress)));
  frame.Append(BytesAt(data.SourceAddress, sizeof(EthernetAddress)));
  frame.BigU16(data.ProtocolType).Append(BytesAt(data.PacketData, data.DataLength));
  Boot().SignalEvent(data.RecycleEvent);
  receiver_(frame.bytes());
}

EFI_STATUS FramePort::Send(Buffer frame) {
  auto transmission = std::make_unique<Transmission>();
  transmission->frame = std::move(frame);
  if (!mnp_) return EFI_NOT_STARTED;
  EFI_STATUS status =
      transmission->sent.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, PPPOESendNotify, this);
  if (Failed(status)) return LogFailure(status, "Create Event Fail\n");

  const auto size = static_cast<uint32_t>(transmission->frame.size());
  transmission->data = {.DataLength = size - uint32_t{kEthernetHeaderSize},
                        .HeaderLength = kEthernetHeaderSize,
                        .FragmentTable = {{size, transmission->frame.data()}}};
  transmission->token = {transmission->sent.get(), EFI_NOT_READY, {.TxData = &transmission->data}};
  status = mnp_->Transmit(mnp_.get(), &transmission->token);
  if (!Failed(status)) transmissions_.push_back(std::move(transmission));
  return LogFailure(status, "Mnp Transmit Fail\n");
}

void EFIAPI FramePort::PPPOESendNotify(EFI_EVENT event, void* port) {
  std::erase_if(static_cast<FramePort*>(port)->transmissions_,
                [event](const auto& transmission) { return transmission->sent.get() == event; });
}

void FramePort::Poll() {
  if (mnp_) mnp_->Poll(mnp_.get());
}

}  // namespace orvo
