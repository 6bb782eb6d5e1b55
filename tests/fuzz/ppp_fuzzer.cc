// Any sequence of packets, each behind a length byte; an empty one has us begin the next phase. All
// that we send is well-formed, and only PAP carries the password.
#include "netupdate/ascii.h"
#include "platform/uefi/byte_reader.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/wire.h"

namespace orvo::test {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FakeFirmware firmware;
  RecordedLink link;
  PppProtocolList& list = link.list;
  list.lcp.LCPCurrentState = PppState::REQ_SENT;
  for (ByteReader in({data, size}); !in.at_end();) {
    const Bytes payload = ToBytes(in.Take(in.U8()));  // A copy, whose end the sanitizer guards.
    PPP_Interpret(list, payload);
    const bool admitted = list.ipcp.IPCPCurrentState != PppState::INITIAL;
    if (payload.empty())
      CheckPPPOutput(list, admitted ? PppProtocol::kIpcp : list.lcp.authentication);
  }

  const auto has_password = [](ByteView bytes) {
    return AsText(bytes).find("secret") != std::string_view::npos;
  };
  for (const Bytes& payload : link.sent) {
    ByteReader in(payload);
    const PppProtocol protocol{in.BigU16()};
    const ByteView bytes = in.Rest();
    Check(ParsePppPacket(protocol, bytes).value().bytes.size() == bytes.size());
    Check(protocol == PppProtocol::kPap || !has_password(bytes) || has_password({data, size}));
  }
  return 0;
}

}  // namespace orvo::test
