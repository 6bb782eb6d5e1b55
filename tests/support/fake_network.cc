/*
 * Puts five service bindings on one handle, where a child made from a binding is a copy of a table
 * whose entries lead back to the one FakeNetwork. TCP, UDP and DHCP state is therefore shared
 * between children, and Managed Network alone keeps state per child, in `ports_`. A call usually
 * takes the next piece of the script, fills the caller's token and signals its event before it
 * returns. When data is late or absent, the token is kept, and Poll moves the virtual clock on
 * which late data comes. Received data is lent with an event that the destructor checks.
 */
#include "tests/support/fake_network.h"

#include "platform/protocols/pppoe_data.h"
#include "platform/uefi/byte_reader.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

template <typename Token>
EFI_STATUS Complete(Token& token, EFI_STATUS status = EFI_SUCCESS) {
  // The status goes in before the signal, as the event's callback may read it at once. The result
  // is that of SignalEvent: a receive that ends in EFI_CONNECTION_FIN still returns success, and
  // the caller learns of the end from the token.
  token.Status = status;
  return Boot().SignalEvent(token.Event);
}

Bytes BytesIn(const NetworkFragment& fragment) {
  return ToBytes({static_cast<const uint8_t*>(fragment.FragmentBuffer), fragment.FragmentLength});
}

// Just the status is given by name. The argument types are deduced from the function pointer that
// this is assigned to, so one template fits entries of different signatures.
template <EFI_STATUS kStatus, typename... Arguments>
EFI_STATUS EFIAPI Answer(Arguments...) {
  return kStatus;
}

template <typename Protocol, typename Owner>
EFI_STATUS EFIAPI CreateChild(EFI_SERVICE_BINDING_PROTOCOL* binding, EFI_HANDLE* child) {
  // The cast holds because Binding derives from the protocol that it is published as. `children`
  // is a list, so that interfaces handed out earlier stay in place, and `ports_` can use their
  // addresses as keys.
  auto& owner = *static_cast<Owner*>(binding);
  return Boot().InstallProtocolInterface(child, &Protocol::kGuid, EFI_NATIVE_INTERFACE,
                                         &owner.children.emplace_back(owner.prototype));
}

template <typename Protocol>
EFI_STATUS EFIAPI DestroyChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child) {
  // Uninstalling needs the exact interface pointer, which the caller does not pass, so it is
  // looked up first. The child's table itself stays in `children`.
  return Boot().UninstallProtocolInterface(child, &Protocol::kGuid,
                                           Firmware().protocols.Find(child, Protocol::kGuid));
}

}  // namespace

template <typename Protocol>
void FakeNetwork::Binding<Protocol>::Provide(EFI_HANDLE& handle, const Protocol& members) {
  CreateChild = test::CreateChild<Protocol, Binding>;
  DestroyChild = test::DestroyChild<Protocol>;
  prototype = members;
  handle = Firmware().protocols.Provide(Protocol::kServiceBinding, this, handle);
}

FakeNetwork::FakeNetwork() {
  ProvideMnp();
  // The first Provide replaces the null `handle_` with a new handle, and the later ones add to
  // that same handle. IP4 gets no functions: a child can be created, but not used.
  ip4_.Provide(handle_, {});
  ProvideTcp();
  ProvideUdp();
  ProvideDhcp();
}

FakeNetwork::~FakeNetwork() {
  if (holds_token_) Firmware().Complain("A token was left with a network driver");
  for (const Event& loan : loans_) {
    if (!loan.Poll()) Firmware().Complain("Received data was not recycled");
  }
}

EFI_EVENT FakeNetwork::Lend() {
  loans_.emplace_back().Create(0, 0, nullptr, nullptr);
  return loans_.back().get();
}

EFI_STATUS FakeNetwork::Poll() {
  // A caller that polls in a loop makes time pass here, a millisecond a turn, so that delayed data
  // arrives and its timeouts can run out.
  Firmware().events.Advance(Milliseconds(1));
  return EFI_NOT_READY;
}

void FakeNetwork::ProvideMnp() {
  Mnp mnp = {};
  mnp.GetModeData = Serve<&FakeNetwork::MnpGetModeData>::Call;
  mnp.Configure = Serve<&FakeNetwork::MnpConfigure>::Call;
  mnp.Transmit = Serve<&FakeNetwork::MnpTransmit>::Call;
  mnp.Receive = Serve<&FakeNetwork::MnpReceive>::Call;
  mnp.Cancel = Serve<&FakeNetwork::MnpCancel>::Call;
  mnp.Poll = Serve<&FakeNetwork::Poll>::Call;
  mnp_.Provide(handle_, mnp);
}

EFI_STATUS FakeNetwork::MnpGetModeData(EFI_MANAGED_NETWORK_CONFIG_DATA*,
                                       EFI_SIMPLE_NETWORK_MODE* adapter) {
  adapter->CurrentAddress.Ethernet = kAddress;
  return EFI_SUCCESS;
}

EFI_STATUS FakeNetwork::MnpConfigure(Mnp* mnp, const EFI_MANAGED_NETWORK_CONFIG_DATA* config) {
  // Type 0 marks a port that is not configured, and Arrive passes over it.
  ports_[mnp].ether_type = config != nullptr ? config->ProtocolTypeFilter : 0;
  return EFI_SUCCESS;
}

EFI_STATUS FakeNetwork::MnpTransmit(MnpToken* token) {
  const Bytes frame = BytesIn(token->Packet.TxData->FragmentTable[0]);
  frames_sent.push_back(frame);
  on_frame(frame);
  return Complete(*token);
}

EFI_STATUS FakeNetwork::MnpReceive(Mnp* mnp, MnpToken* token) {
  ports_[mnp].waiting = token;
  Deliver(ports_[mnp]);
  return EFI_SUCCESS;
}

EFI_STATUS FakeNetwork::MnpCancel(Mnp* mnp, MnpToken*) {
  // The caller's token is ignored: whatever waits on this port is aborted, and an idle port gives
  // success. The token leaves the port before its event is signalled.
  MnpToken* token = std::exchange(ports_[mnp].waiting, nullptr);
  return token != nullptr ? Complete(*token, EFI_ABORTED) : EFI_SUCCESS;
}

void FakeNetwork::Arrive(const Bytes& frame) {
  // The type follows the two addresses, at byte 12 of the frame. A frame is queued on each port
  // configured for that type, even when no receive waits there yet.
  const uint16_t ether_type = ByteReader(frame, 2 * sizeof(EthernetAddress)).BigU16();
  for (auto& [mnp, port] : ports_) {
    if (ether_type == 0 || port.ether_type != ether_type) continue;
    port.queue.push_back(frame);
    Deliver(port);
  }
}

void FakeNetwork::Deliver(Port& port) {
  if (port.waiting == nullptr || port.queue.empty()) return;
  // The port keeps the frame because `data` points into it. Those pointers hold until the next
  // delivery on this port.
  port.frame = std::move(port.queue.front());
  port.queue.pop_front();
  port.data.RecycleEvent = Lend();
  port.data.ProtocolType = port.ether_type;
  port.data.DestinationAddress = port.frame.data();
  port.data.SourceAddress = port.frame.data() + sizeof(EthernetAddress);
  port.data.PacketData = port.frame.data() + kEthernetHeaderSize;
  port.data.DataLength = port.frame.size() - kEthernetHeaderSize;
  port.waiting->Packet.RxData = &port.data;
  // The exchange empties `waiting` before the signal, so that a callback may post its next
  // receive.
  Complete(*std::exchange(port.waiting, nullptr));
}

void FakeNetwork::ProvideTcp() {
  EFI_TCP4_PROTOCOL tcp = {};
  tcp.Configure = Serve<&FakeNetwork::TcpConfigure>::Call;
  tcp.Routes = Answer<EFI_SUCCESS>;
  tcp.Connect = Serve<&FakeNetwork::TcpConnect>::Call;
  tcp.Transmit = Serve<&FakeNetwork::TcpTransmit>::Call;
  tcp.Receive = Serve<&FakeNetwork::TcpReceive>::Call;
  tcp.Close = Serve<&FakeNetwork::TcpClose>::Call;
  tcp.Cancel = Answer<EFI_UNSUPPORTED>;
  tcp.Poll = Serve<&FakeNetwork::Poll>::Call;
  tcp_.Provide(handle_, tcp);
}

EFI_STATUS FakeNetwork::TcpConfigure(const EFI_TCP4_CONFIG_DATA* config) {
  if (config == nullptr) {
    // With Cancel unsupported, configuring with null is how a caller gives up a pending receive.
    // The token is dropped without a signal, and a timer that then finds `arriving_` null leaves
    // it alone.
    holds_token_ = false;
    arriving_ = nullptr;
  }
  return EFI_SUCCESS;
}

EFI_STATUS FakeNetwork::TcpConnect(EFI_TCP4_CONNECTION_TOKEN* token) {
  ++connects;
  tcp_open_ = true;
  return Complete(token->CompletionToken);
}

EFI_STATUS FakeNetwork::TcpTransmit(EFI_TCP4_IO_TOKEN* token) {
  const Bytes request = BytesIn(token->Packet.TxData->FragmentTable[0]);
  requests.append(request.begin(), request.end());
  return Complete(token->CompletionToken);
}

EFI_STATUS FakeNetwork::TcpReceive(EFI_TCP4_IO_TOKEN* token) {
  if (!tcp_open_) return Complete(token->CompletionToken, EFI_CONNECTION_FIN);
  if (segments.empty()) {
    if (server_closes) return Complete(token->CompletionToken, EFI_CONNECTION_FIN);
    // The server falls silent: this token is not completed, even if segments are added later.
    holds_token_ = true;
    return EFI_SUCCESS;
  }
  if (segment_gap == 0) return TcpDeliver(token);
  holds_token_ = true;
  arriving_ = token;
  Firmware().events.After(segment_gap, [this, token] {
    if (std::exchange(arriving_, nullptr) != token) return;
    holds_token_ = false;
    TcpDeliver(token);
  });
  return EFI_SUCCESS;
}

EFI_STATUS FakeNetwork::TcpDeliver(EFI_TCP4_IO_TOKEN* token) {
  NetworkFragment& room = token->Packet.RxData->FragmentTable[0];
  std::string& segment = segments.front();
  // FragmentLength goes in as the room and comes out as the bytes copied. With room for 1000, a
  // segment of 1500 takes two receives, of 1000 and 500 bytes. One receive does not join two
  // segments.
  room.FragmentLength = segment.copy(static_cast<char*>(room.FragmentBuffer), room.FragmentLength);
  segment.erase(0, room.FragmentLength);
  if (segment.empty()) {
    segments.pop_front();
    // Counted when a segment has been read to its end. After CloseAfter(2), the second one closes
    // the connection, and what is left in `segments` waits for the next connect.
    if (segments_before_close_ && --*segments_before_close_ == 0) {
      segments_before_close_.reset();
      tcp_open_ = false;
    }
  }
  return Complete(token->CompletionToken);
}

EFI_STATUS FakeNetwork::TcpClose(EFI_TCP4_CLOSE_TOKEN* token) {
  return Complete(token->CompletionToken);
}

void FakeNetwork::ProvideUdp() {
  EFI_UDP4_PROTOCOL udp = {};
  udp.GetModeData = Answer<EFI_SUCCESS>;
  udp.Configure = Serve<&FakeNetwork::UdpConfigure>::Call;
  udp.Routes = Answer<EFI_SUCCESS>;
  udp.Transmit = Serve<&FakeNetwork::UdpTransmit>::Call;
  udp.Receive = Serve<&FakeNetwork::UdpReceive>::Call;
  udp.Cancel = Serve<&FakeNetwork::UdpCancel>::Call;
  udp.Poll = Serve<&FakeNetwork::Poll>::Call;
  udp_.Provide(handle_, udp);
}

EFI_STATUS FakeNetwork::UdpConfigure(const EFI_UDP4_CONFIG_DATA* config) {
  if (config != nullptr) udp_configurations.push_back(*config);
  return EFI_SUCCESS;
}

EFI_STATUS FakeNetwork::UdpTransmit(EFI_UDP4_COMPLETION_TOKEN* token) {
  const EFI_UDP4_TRANSMIT_DATA& data = *token->Packet.TxData;
  const Bytes query = BytesIn(data.FragmentTable[0]);
  if (data.UdpSessionData != nullptr) query_session_ = *data.UdpSessionData;
  // Replies to an earlier query that were not yet received are lost here. The forged ones are
  // queued first, so that they arrive ahead of the real one.
  datagrams_.clear();
  if (on_query_forge) {
    for (Datagram& forged : on_query_forge(query)) datagrams_.push_back(std::move(forged));
  }
  // `on_query` has no default, so a test has to set it before a query is sent.
  if (std::optional<Bytes> reply = on_query(query)) {
    datagrams_.push_back({std::move(*reply), reply_from});
  }
  return Complete(*token);
}

EFI_STATUS FakeNetwork::UdpReceive(EFI_UDP4_COMPLETION_TOKEN* token) {
  holds_token_ = true;
  // The script is looked at when a receive comes. One posted before the query stays pending until
  // it is cancelled.
  if (datagrams_.empty()) return EFI_SUCCESS;
  if (datagram_gap == 0) return UdpDeliver(token);
  coming_ = token;
  Firmware().events.After(datagram_gap, [this, token] {
    if (std::exchange(coming_, nullptr) == token) UdpDeliver(token);
  });
  return EFI_SUCCESS;
}

EFI_STATUS FakeNetwork::UdpDeliver(EFI_UDP4_COMPLETION_TOKEN* token) {
  holds_token_ = false;
  Datagram datagram = std::move(datagrams_.front());
  datagrams_.pop_front();
  received_ = std::move(datagram.bytes);
  const auto [address, port] = datagram.from.value_or(
      Source(query_session_.DestinationAddress, query_session_.DestinationPort));
  // The reply turns the query's session round: a query from port 4000 to port 53 is answered from
  // 53 to 4000, unless the datagram names another source.
  datagram_.UdpSession = {address, port, query_session_.SourceAddress, query_session_.SourcePort};
  datagram_.RecycleSignal = Lend();
  datagram_.DataLength = received_.size();
  datagram_.FragmentCount = 1;
  datagram_.FragmentTable[0] = {datagram_.DataLength, received_.data()};
  token->Packet.RxData = &datagram_;
  return Complete(*token);
}

EFI_STATUS FakeNetwork::UdpCancel(EFI_UDP4_COMPLETION_TOKEN* token) {
  holds_token_ = false;
  // Stops a delayed delivery, whose timer still fires but no longer finds its token.
  coming_ = nullptr;
  return Complete(*token, EFI_ABORTED);
}

void FakeNetwork::ProvideDhcp() {
  EFI_DHCP4_PROTOCOL dhcp = {};
  dhcp.GetModeData = Serve<&FakeNetwork::DhcpGetModeData>::Call;
  dhcp.Configure = Answer<EFI_SUCCESS>;
  dhcp.Start = Serve<&FakeNetwork::DhcpStart>::Call;
  dhcp.Stop = Answer<EFI_SUCCESS>;
  dhcp_.Provide(handle_, dhcp);
}

EFI_STATUS FakeNetwork::DhcpGetModeData(EFI_DHCP4_MODE_DATA* mode) {
  mode->State = dhcp_state_;
  return EFI_SUCCESS;
}

EFI_STATUS FakeNetwork::DhcpStart(EFI_EVENT completed) {
  // The start succeeds, but the event stays unsignalled, so the caller needs a timeout of its own.
  if (!dhcp_answers) return EFI_SUCCESS;
  dhcp_state_ = dhcp_outcome;
  return Boot().SignalEvent(completed);
}

}  // namespace orvo::test
