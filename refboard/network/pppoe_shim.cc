#include "refboard/network/pppoe_shim.h"

#include <deque>

#include "platform/protocols/pppoe_data.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/simple_network.h"
#include "refboard/network/datagrams.h"
#include "refboard/replacement.h"

namespace orvo::refboard {
namespace {

using Snp = EFI_SIMPLE_NETWORK_PROTOCOL;
using Frame = std::vector<uint8_t>;

constexpr size_t kMaxFrameSize = 1518;

struct EthernetFrame {
  static EthernetFrame From(ByteView bytes) {
    ByteReader in(bytes);
    return {in.Read<EthernetAddress>(), in.Read<EthernetAddress>(), EtherType{in.BigU16()},
            in.Rest()};
  }

  Frame Bytes() const {
    ByteWriter out;
    out.Write(destination).Write(source).BigU16(static_cast<uint16_t>(type));
    return out.Append(payload).Take();
  }

  bool is_pppoe() const {
    return type == EtherType::kPppoeDiscovery || type == EtherType::kPppoeSession;
  }

  EthernetAddress destination;
  EthernetAddress source;
  EtherType type;
  ByteView payload;
};

Frame Wrap(const PppoeSessionRecord& session, ByteView datagram) {
  ByteWriter out;
  out.U8(session.version_and_type).U8(session.code).U16(session.session_id);
  out.BigU16(sizeof(PppProtocol) + datagram.size()).BigU16(static_cast<uint16_t>(session.protocol));
  out.Append(datagram);
  return EthernetFrame{session.ServerAddress, session.ClientAddress, session.ether_type,
                       out.bytes()}
      .Bytes();
}

// The datagram, if the frame carries one in this session.
std::optional<ByteView> Unwrap(const PppoeSessionRecord& session, const EthernetFrame& frame) {
  if (frame.type != session.ether_type || frame.source != session.ServerAddress) return {};
  ByteReader in(frame.payload);
  if (in.U8() != session.version_and_type || in.U8() != session.code) return {};
  if (in.U16() != session.session_id) return {};
  ByteReader packet(in.Take(in.BigU16()));
  if (PppProtocol{packet.BigU16()} != session.protocol) return {};
  return packet.Rest();
}

class Adapter {
 public:
  explicit Adapter(Snp* snp) : snp_(snp) {}

  Snp* snp() const { return snp_; }

  // Null unless a session is up on this adapter.
  const PppoeSessionRecord* session() const {
    const auto* record = LocateProtocol<PppoeSessionRecord>();
    const bool ours = record != nullptr && record->valid &&
                      record->ClientAddress == snp_->Mode->CurrentAddress.Ethernet;
    return ours ? record : nullptr;
  }

  // Sends what stands for the frame. The stack's own buffer is ready to be handed back at once.
  EFI_STATUS Carry(const PppoeSessionRecord& session, const EthernetFrame& frame, void* buffer) {
    if (frame.type == EtherType::kArp) {
      if (const auto reply = AnswerArp(frame.payload, session.ServerAddress)) {
        Deliver(session, EtherType::kArp, *reply);
      }
    } else if (frame.type == EtherType::kIpv4) {
      for (Frame& datagram : FitToSession(frame.payload)) {
        ClampSegmentSize(datagram);
        if (const EFI_STATUS status = Send(Wrap(session, datagram)); Failed(status)) return status;
      }
    }
    finished_.push_back(buffer);
    return EFI_SUCCESS;
  }

  // The next of the stack's buffers that it may use again, or null. Ours are freed on the way.
  EFI_STATUS TakeFinished(uint32_t* interrupts, void*& buffer) {
    EFI_STATUS status = get_status.original()(snp_, interrupts, &buffer);
    const auto is_it = [&buffer](const Frame& frame) { return frame.data() == buffer; };
    while (!Failed(status) && std::erase_if(in_flight_, is_it) != 0) {
      status = get_status.original()(snp_, nullptr, &buffer);
    }
    if (!Failed(status) && buffer == nullptr && !finished_.empty()) {
      buffer = finished_.front();
      finished_.pop_front();
    }
    return status;
  }

  // Has the next frame for the stack wait in `arrived`.
  EFI_STATUS Fetch() {
    while (arrived.empty()) {
      size_t size = from_wire_.size();
      const EFI_STATUS status =
          receive.original()(snp_, nullptr, &size, from_wire_.data(), nullptr, nullptr, nullptr);
      if (status == EFI_BUFFER_TOO_SMALL && size > from_wire_.size()) {
        from_wire_.resize(size);
        continue;
      }
      if (Failed(status)) return status;
      Admit(ByteView(from_wire_).first(size));
    }
    return EFI_SUCCESS;
  }

  Replacement<decltype(Snp::GetStatus)> get_status;
  Replacement<decltype(Snp::Transmit)> transmit;
  Replacement<decltype(Snp::Receive)> receive;
  std::deque<Frame> arrived;

 private:
  EFI_STATUS Send(Frame frame) {
    const EFI_STATUS status =
        transmit.original()(snp_, 0, frame.size(), frame.data(), nullptr, nullptr, nullptr);
    if (!Failed(status)) in_flight_.push_back(std::move(frame));
    return status;
  }

  void Deliver(const PppoeSessionRecord& session, EtherType type, ByteView payload) {
    arrived.push_back(
        EthernetFrame{session.ClientAddress, session.ServerAddress, type, payload}.Bytes());
  }

  void Admit(ByteView bytes) {
    const EthernetFrame frame = EthernetFrame::From(bytes);
    const PppoeSessionRecord* record = session();
    if (const std::optional<ByteView> datagram = record ? Unwrap(*record, frame) : std::nullopt) {
      Deliver(*record, EtherType::kIpv4, *datagram);
      ClampSegmentSize(MutableBytes(arrived.back()).subspan(kEthernetHeaderSize));
    } else if (record == nullptr || frame.is_pppoe()) {
      arrived.emplace_back(bytes.begin(), bytes.end());
    }
  }

  Snp* snp_;
  Frame from_wire_ = Frame(kMaxFrameSize);
  std::vector<Frame> in_flight_;
  std::deque<void*> finished_;
};

struct Shim {
  std::deque<Adapter> adapters;
  Event arrival;
};

ModuleState<Shim> g_shim;

Adapter* FindAdapter(const Snp* snp) {
  for (Adapter& adapter : g_shim->adapters) {
    if (adapter.snp() == snp) return &adapter;
  }
  return nullptr;
}

EFI_STATUS EFIAPI GetStatus(Snp* snp, uint32_t* interrupts, void** sent_frame) {
  const ScopedTpl alone(TPL_CALLBACK);
  Adapter& adapter = *FindAdapter(snp);
  if (sent_frame == nullptr) return adapter.get_status.original()(snp, interrupts, nullptr);
  return adapter.TakeFinished(interrupts, *sent_frame);
}

EFI_STATUS EFIAPI Transmit(Snp* snp, size_t header_size, size_t size, void* buffer,
                           const EFI_MAC_ADDRESS* source, const EFI_MAC_ADDRESS* destination,
                           const uint16_t* ether_type) {
  const ScopedTpl alone(TPL_CALLBACK);
  Adapter& adapter = *FindAdapter(snp);
  if (const PppoeSessionRecord* session = adapter.session(); session && buffer != nullptr) {
    EthernetFrame frame = EthernetFrame::From({static_cast<const uint8_t*>(buffer), size});
    if (header_size != 0 && ether_type != nullptr) frame.type = EtherType{*ether_type};
    if (!frame.is_pppoe()) return adapter.Carry(*session, frame, buffer);
  }
  return adapter.transmit.original()(snp, header_size, size, buffer, source, destination,
                                     ether_type);
}

EFI_STATUS EFIAPI Receive(Snp* snp, size_t* header_size, size_t* size, void* buffer,
                          EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination,
                          uint16_t* ether_type) {
  if (size == nullptr || buffer == nullptr) return EFI_INVALID_PARAMETER;
  const ScopedTpl alone(TPL_CALLBACK);
  Adapter& adapter = *FindAdapter(snp);
  if (const EFI_STATUS status = adapter.Fetch(); Failed(status)) return status;
  const Frame& bytes = adapter.arrived.front();
  if (std::exchange(*size, bytes.size()) < bytes.size()) return EFI_BUFFER_TOO_SMALL;

  CopyBytes({static_cast<uint8_t*>(buffer), *size}, bytes);
  const EthernetFrame frame = EthernetFrame::From(bytes);
  if (header_size != nullptr) *header_size = kEthernetHeaderSize;
  if (source != nullptr) source->Ethernet = frame.source;
  if (destination != nullptr) destination->Ethernet = frame.destination;
  if (ether_type != nullptr) *ether_type = static_cast<uint16_t>(frame.type);
  adapter.arrived.pop_front();
  return EFI_SUCCESS;
}

void EFIAPI CoverAdapters(EFI_EVENT, void*) {
  for (const EFI_HANDLE handle : HandlesWith<Snp>()) {
    Snp* snp = HandleProtocol<Snp>(handle);
    if (snp->Transmit == Transmit) continue;
    // The newest first: an adapter that has gone may have left its address to this one.
    Adapter& adapter = g_shim->adapters.emplace_front(snp);
    adapter.get_status.Replace(snp->GetStatus, GetStatus);
    adapter.transmit.Replace(snp->Transmit, Transmit);
    adapter.receive.Replace(snp->Receive, Receive);
  }
}

}  // namespace

EFI_STATUS StartPppoeShim() {
  CoverAdapters(nullptr, nullptr);
  return g_shim->arrival.WatchProtocol(Snp::kGuid, CoverAdapters, nullptr);
}

}  // namespace orvo::refboard
