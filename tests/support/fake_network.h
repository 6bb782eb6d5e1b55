// One network interface whose drivers play a script: there is no IP or TCP behind them. It
// complains of tokens that are abandoned and of received data that is never given back.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>

#include "platform/uefi/dhcp4.h"
#include "platform/uefi/event.h"
#include "platform/uefi/ip4.h"
#include "platform/uefi/managed_network.h"
#include "platform/uefi/tcp4.h"
#include "platform/uefi/udp4.h"
#include "tests/support/service.h"
#include "tests/support/text.h"

namespace orvo::test {

class FakeNetwork : public FakePart<FakeNetwork> {
 public:
  static constexpr EthernetAddress kAddress = {2, 0, 0, 0, 0, 1};

  FakeNetwork();
  ~FakeNetwork();

  EFI_HANDLE handle() const { return handle_; }

  // Managed Network. A frame starts at its Ethernet header.
  void Arrive(const Bytes& frame);
  std::vector<Bytes> frames_sent;
  std::function<void(const Bytes& frame)> on_frame = [](const Bytes&) {};

  // TCP. When the segments run out, the server closes the connection or falls silent. It also
  // closes it when told, or after sending that many more segments: until the next connect, every
  // receive then ends.
  std::deque<std::string> segments;
  bool server_closes = true;
  std::string requests;
  int connects = 0;
  uint64_t segment_gap = 0;  // The time that each segment takes to come.
  void CloseIdle() { tcp_open_ = false; }
  void CloseAfter(size_t count) { segments_before_close_ = count; }

  // UDP. No reply stands for silence. A reply comes from where the query went, unless `reply_from`
  // says otherwise. Ahead of it come what `on_query_forge` makes of the query, as a spoofer on the
  // path would send them. Each datagram takes `datagram_gap` to come.
  using Source = std::pair<EFI_IPv4_ADDRESS, uint16_t>;
  struct Datagram {
    Bytes bytes;
    std::optional<Source> from;  // Without one, where the query went.
  };
  std::function<std::optional<Bytes>(const Bytes& query)> on_query;
  std::function<std::vector<Datagram>(const Bytes& query)> on_query_forge;
  std::optional<Source> reply_from;
  uint64_t datagram_gap = 0;
  std::vector<EFI_UDP4_CONFIG_DATA> udp_configurations;

  // DHCP. The state in which an exchange ends, unless no server answers.
  EFI_DHCP4_STATE dhcp_outcome = Dhcp4Bound;
  bool dhcp_answers = true;

 private:
  using Mnp = EFI_MANAGED_NETWORK_PROTOCOL;
  using MnpToken = EFI_MANAGED_NETWORK_COMPLETION_TOKEN;

  template <typename Protocol>
  struct Binding : EFI_SERVICE_BINDING_PROTOCOL {
    void Provide(EFI_HANDLE& handle, const Protocol& members);

    Protocol prototype;
    std::list<Protocol> children;
  };

  struct Port {
    uint16_t ether_type = 0;
    MnpToken* waiting = nullptr;
    std::deque<Bytes> queue;
    Bytes frame;
    EFI_MANAGED_NETWORK_RECEIVE_DATA data = {};
  };

  void ProvideMnp();
  void ProvideTcp();
  void ProvideUdp();
  void ProvideDhcp();
  EFI_EVENT Lend();
  EFI_STATUS Poll();

  EFI_STATUS MnpGetModeData(EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE* adapter);
  EFI_STATUS MnpConfigure(Mnp* mnp, const EFI_MANAGED_NETWORK_CONFIG_DATA* config);
  EFI_STATUS MnpTransmit(MnpToken* token);
  EFI_STATUS MnpReceive(Mnp* mnp, MnpToken* token);
  EFI_STATUS MnpCancel(Mnp* mnp, MnpToken*);
  void Deliver(Port& port);

  EFI_STATUS TcpConfigure(const EFI_TCP4_CONFIG_DATA* config);
  EFI_STATUS TcpConnect(EFI_TCP4_CONNECTION_TOKEN* token);
  EFI_STATUS TcpTransmit(EFI_TCP4_IO_TOKEN* token);
  EFI_STATUS TcpReceive(EFI_TCP4_IO_TOKEN* token);
  EFI_STATUS TcpDeliver(EFI_TCP4_IO_TOKEN* token);
  EFI_STATUS TcpClose(EFI_TCP4_CLOSE_TOKEN* token);

  EFI_STATUS UdpConfigure(const EFI_UDP4_CONFIG_DATA* config);
  EFI_STATUS UdpTransmit(EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS UdpReceive(EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS UdpCancel(EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS UdpDeliver(EFI_UDP4_COMPLETION_TOKEN* token);

  EFI_STATUS DhcpGetModeData(EFI_DHCP4_MODE_DATA* mode);
  EFI_STATUS DhcpStart(EFI_EVENT completed);

  EFI_HANDLE handle_ = nullptr;
  Binding<Mnp> mnp_;
  Binding<EFI_IP4_PROTOCOL> ip4_;
  Binding<EFI_TCP4_PROTOCOL> tcp_;
  Binding<EFI_UDP4_PROTOCOL> udp_;
  Binding<EFI_DHCP4_PROTOCOL> dhcp_;

  std::map<Mnp*, Port> ports_;
  std::deque<Datagram> datagrams_;
  Bytes received_;
  EFI_UDP4_SESSION_DATA query_session_ = {};
  EFI_UDP4_RECEIVE_DATA datagram_ = {};
  EFI_UDP4_COMPLETION_TOKEN* coming_ = nullptr;
  EFI_DHCP4_STATE dhcp_state_ = Dhcp4Stopped;
  bool holds_token_ = false;
  bool tcp_open_ = false;
  std::optional<size_t> segments_before_close_;
  EFI_TCP4_IO_TOKEN* arriving_ = nullptr;
  std::list<Event> loans_;
};

}  // namespace orvo::test
