// Packets and files for the network client, written out as a peer would send them.
#pragma once

#include <string>
#include <string_view>

#include "netupdate/ppp/ppp_link.h"
#include "tests/support/text.h"

namespace orvo::test {

// Pairs of hexadecimal digits, and texts in single quotes: "c023 01 'user'". Blanks do not count.
Bytes Wire(std::string_view description);

// A PPP payload with its length filled in: protocol, code, identifier, then data: "c021 09 07 ...".
Bytes Ppp(std::string_view description);

// An archive with one deflated entry.
Bytes Zip(std::string_view name, ByteView content);

// A link whose packets go into a list.
struct RecordedLink final : PppCarrier {
  RecordedLink() { PPPEnvironmentInit(list, *PPPOEConfigData::From(u"user", u"secret")); }

  EFI_STATUS SendPppPacket(PppProtocol protocol, std::span<const ByteView> pieces) override;

  PppProtocolList list{*this};
  std::vector<Bytes> sent;
};

}  // namespace orvo::test
