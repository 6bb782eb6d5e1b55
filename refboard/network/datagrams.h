// What the board does to IPv4 and ARP so that a stack made for Ethernet can use a PPPoE session.
#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/bytes.h"
#include "platform/uefi/network.h"

namespace orvo::refboard {

// Lowers the segment size that a TCP SYN announces to what fits the session. A malformed datagram
// is left as it is.
void ClampSegmentSize(MutableBytes datagram);

// The datagram in fragments that fit the session. None if it is malformed, or too long and not to
// be fragmented.
std::vector<std::vector<uint8_t>> FitToSession(ByteView datagram);

// The answer to an ARP request, which says that `server` has whatever address is asked for: on a
// point-to-point link everything lies that way. Nothing for a host that asks for its own address.
std::optional<std::vector<uint8_t>> AnswerArp(ByteView request, const EthernetAddress& server);

}  // namespace orvo::refboard
