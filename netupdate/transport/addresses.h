// The IPv4 addresses and routes that the stages of a connection hand to each other.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/network.h"

namespace orvo {

struct SharedAddresses {
  // Set by the application before DNSInit.
  EFI_IPv4_ADDRESS gStationAddress = {};
  EFI_IPv4_ADDRESS gDnsServerAddress = {};

  EFI_IPv4_ADDRESS gPppoeLocalAddress = {};

  // What the last name resolved to, and where HTTPConnect goes.
  EFI_IPv4_ADDRESS gRemoteAddress = {};
};

SharedAddresses& Addresses();

struct RouteEntry {
  EFI_IPv4_ADDRESS subnet = {};
  EFI_IPv4_ADDRESS mask = {};
  EFI_IPv4_ADDRESS gateway = {};
};

struct RouteTable {
  EFI_IPv4_ADDRESS station_address = {};
  EFI_IPv4_ADDRESS subnet_mask = {};
  std::vector<RouteEntry> entries;
};

// Four decimal numbers with dots between them. White space may stand before and after.
std::optional<EFI_IPv4_ADDRESS> EFIAPI StrToIp4(std::u16string_view text);

// "192.0.2.1"
std::string DottedText(const EFI_IPv4_ADDRESS& address);

}  // namespace orvo
