#include "netupdate/dns/dns_client.h"

#include "netupdate/ascii.h"
#include "netupdate/dns/dns_message.h"
#include "netupdate/failure_log.h"
#include "netupdate/random.h"
#include "resources/settings.h"

namespace orvo {
namespace {

constexpr size_t kMostLoggedBytes = 512;

// The dynamic ports of RFC 6335, from which a source port is drawn.
constexpr uint16_t kFirstDynamicPort = 49152;
constexpr uint32_t kDynamicPorts = 16384;

uint16_t DrawSourcePort() {
  return static_cast<uint16_t>(kFirstDynamicPort + MakeRandom32() % kDynamicPorts);
}

// A datagram that is not the answer may be a forger's guess, sent to be taken before the answer
// comes: it is dropped, and the wait for the answer goes on until its time is up.
std::optional<EFI_IPv4_ADDRESS> AwaitAnswer(Udp4pack& udp, ByteView query, EFI_STATUS& status) {
  for (;;) {
    DebugPrint("DNS Receive\n");
    Buffer reply;
    status = udp.UDPReceive(reply);
    if (status == EFI_PROTOCOL_ERROR) continue;
    if (Failed(status)) {
      LogFailure(status, "DNS Receive Fail: %r\n");
      return std::nullopt;
    }
    DebugPrint("RxData size = %d\nRxData = %a\n", reply.size(),
               HexText(Clip(reply.view(), 0, kMostLoggedBytes)));
    if (const std::optional<EFI_IPv4_ADDRESS> address = DNSCheckAnswer(query, reply.view())) {
      return address;
    }
  }
}

EFI_STATUS Resolve(DnsClient& client, std::string_view host, std::string_view announcement) {
  const auto id = static_cast<uint16_t>(MakeRandom32());
  DebugPrint(announcement, id);
  const std::optional<std::vector<uint8_t>> query = BuildDnsQuery(id, host);
  if (!query) return LogFailure(EFI_INVALID_PARAMETER, "DNS: not a host name\n");

  EFI_STATUS status = client.udp.DNSTransmit(*query);
  if (Failed(status)) return LogFailure(status, "DNSTransmit Fail\n");
  const std::optional<EFI_IPv4_ADDRESS> address = AwaitAnswer(client.udp, *query, status);
  if (!address) return status;
  DebugPrint("RemoteIP = %a\n", DottedText(*address));
  Addresses().gRemoteAddress = *address;
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS EFIAPI DNSInit(std::unique_ptr<DnsClient>& client, EFI_IPv4_ADDRESS subnet_mask) {
  DebugPrint("DNS Init Start\n");
  const SharedAddresses& addresses = Addresses();
  client.reset(new (std::nothrow) DnsClient{
      {addresses.gStationAddress, subnet_mask, addresses.gDnsServerAddress, DrawSourcePort()}});
  return LogFailure(client ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES, "Allocate memory fail\n");
}

EFI_STATUS EFIAPI DNSConnect(EFI_HANDLE device, const RouteTable* routes, DnsClient& client) {
  if (device == nullptr) return EFI_ABORTED;
  DebugPrint("DNS Connect start\nDeviceHandle=%x\n", device);
  Udp4pack& udp = client.udp;
  EFI_STATUS status = LogFailure(udp.CreateUdp4Instance(device), "Open Udp4 Protocol Fail\n");
  if (!Failed(status)) {
    status = LogFailure(udp.InitializeUdp4InstanceData(), "Initialize UDP4 Instance Data Fail\n");
  }
  if (!Failed(status)) {
    status = LogFailure(udp.ConfigureUdp4Instance(), "Configure UDP4 Instance Fail\n");
  }
  if (!Failed(status) && routes != nullptr) {
    status = LogFailure(udp.DNSAddRoute(*routes), "DNS add route table fail\n");
  }
  if (!Failed(status)) status = udp.LearnStationPort();
  if (Failed(status)) udp.CloseUdp4Instance();
  return status;
}

EFI_STATUS EFIAPI GetIPbyName(DnsClient& client, std::string_view host) {
  return Resolve(client, host, "DNS_GetIPbyName TransactionID = %X\n");
}

EFI_STATUS EFIAPI GetIdxIPbyName(DnsClient& client) {
  return Resolve(client, settings::UpdateDownloadHost, "DNS_GetIdxIPbyName TransactionID = %X\n");
}

}  // namespace orvo
