// A PPPoE service with a scripted concentrator on the other side of a FakeNetwork.
#pragma once

#include <deque>

#include "netupdate/pppoe/pppoe_service.h"
#include "tests/support/fake_network.h"
#include "tests/support/wire.h"

namespace orvo::test {

inline constexpr EthernetAddress kConcentrator = {2, 0, 0, 0, 0, 0xAC};
inline constexpr uint16_t kSessionId = 0x1234;

inline Bytes FrameToUs(PppoeCode code, uint16_t session_id, ByteView payload,
                       const EthernetAddress& source = kConcentrator) {
  const EtherType type =
      code == PppoeCode::kSession ? EtherType::kPppoeSession : EtherType::kPppoeDiscovery;
  const PppoeHeader header = {FakeNetwork::kAddress, source, type, code, session_id};
  return ToBytes(NewPppoeFrame(header, {&payload, 1}).view());
}

inline Bytes SessionFrame(std::string_view packet) {
  return FrameToUs(PppoeCode::kSession, kSessionId, Ppp(packet));
}

// The answers to the first PADI and to the PADR that follows it.
inline Bytes Offer(std::string_view tags = "0101 0004 'BIOS' 0102 0002 'ac' 0103 0004 01000000") {
  return FrameToUs(PppoeCode::kPado, 0, Wire(tags));
}

inline Bytes Confirmation(std::string_view tags = "0101 0004 'BIOS' 0103 0004 02000000") {
  return FrameToUs(PppoeCode::kPads, kSessionId, Wire(tags));
}

// Answers each frame of ours with the next turn of the script, and then falls silent.
inline void Play(FakeNetwork& network, std::deque<std::vector<Bytes>> script) {
  network.on_frame = [&network, script = std::move(script)](const Bytes&) mutable {
    if (script.empty()) return;
    const std::vector<Bytes> turn = std::move(script.front());
    script.pop_front();
    for (const Bytes& frame : turn) network.Arrive(frame);
  };
}

}  // namespace orvo::test
