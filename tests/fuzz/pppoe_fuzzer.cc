// Any answers to our PADI and PADR, each a length byte and a frame from its PPPoE header on:
// discovery ends in time.
#include "platform/uefi/byte_reader.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_concentrator.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FakeFirmware firmware;
  firmware.events.time_limit = Seconds(7);
  FakeNetwork network;
  const Bytes offer = Offer();
  std::deque<std::vector<Bytes>> script;
  for (ByteReader in({data, size}); !in.at_end();) {
    ByteWriter frame;
    frame.Append(ByteView(offer).first(kEthernetHeaderSize)).Append(in.Take(in.U8()));
    script.push_back({frame.Take()});
  }
  Play(network, std::move(script));

  PPPOEService service;
  Check(!Failed(service.PPPOEInit(network.handle(), {})));
  service.Discovery();
  for (const Bytes& frame : network.frames_sent) {
    Check(ParsePppoeTags(PPPOECheckTag(frame).value().payload).has_value());
  }
  return 0;
}

}  // namespace orvo::test
