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

// How the archive of Zip() is laid out: as Info-ZIP and Python write it by default (deflated, the
// sizes in the local header, no central directory), or as they write it in other cases.
struct ZipLayout {
  bool stored = false;      // zip -0, and where deflating does not help.
  bool descriptor = false;  // To a pipe or a stream: sizes behind the data and in the directory.
  bool zip64 = false;       // Sizes in an extra field of the local header and of the directory.
  bool directory = false;   // The central directory, as every archive ends.
  bool lost_zip64_end = false;  // Its end points to a Zip64 record that is not there (zip -fz -).
  uint16_t method = 0;          // In place of the one that the entry has, when not 0.
};

// An archive with one entry.
Bytes Zip(std::string_view name, ByteView content, ZipLayout layout = {});

// A link whose packets go into a list.
struct RecordedLink final : PppCarrier {
  RecordedLink() { PPPEnvironmentInit(list, *PPPOEConfigData::From(u"user", u"secret")); }

  EFI_STATUS SendPppPacket(PppProtocol protocol, std::span<const ByteView> pieces) override;

  PppProtocolList list{*this};
  std::vector<Bytes> sent;
};

}  // namespace orvo::test
