// The query for a host's IPv4 address, and the checks of its reply (RFC 1035).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/uefi/bytes.h"
#include "platform/uefi/network.h"

namespace orvo {

// Nothing for a name with an empty or overlong label, or of more than 110 characters.
std::optional<std::vector<uint8_t>> BuildDnsQuery(uint16_t id, std::string_view host);

// The first address in the reply to that query. Why a reply is rejected goes to the log.
std::optional<EFI_IPv4_ADDRESS> DNSCheckAnswer(ByteView query, ByteView reply);

}  // namespace orvo
