// The resolver: one query to one server, without a cache or a second try.
#pragma once

#include <memory>
#include <string_view>

#include "netupdate/transport/udp_session.h"

namespace orvo {

struct DnsClient {
  Udp4pack udp;
};

// A client that speaks from gStationAddress to gDnsServerAddress.
EFI_STATUS EFIAPI DNSInit(std::unique_ptr<DnsClient>& client, EFI_IPv4_ADDRESS subnet_mask);

// `routes` may be null.
EFI_STATUS EFIAPI DNSConnect(EFI_HANDLE device, const RouteTable* routes, DnsClient& client);

// Sets gRemoteAddress. Fails with EFI_TIMEOUT when no reply from the server that passes the
// checks of an answer comes within ten seconds of the query; every other datagram is dropped.
EFI_STATUS EFIAPI GetIPbyName(DnsClient& client, std::string_view host);

// The same for the public update server.
EFI_STATUS EFIAPI GetIdxIPbyName(DnsClient& client);

}  // namespace orvo
