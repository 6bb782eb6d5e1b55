// How the setup driver tells the platform's IP stack of a PPPoE session. While the record is valid
// the stack is to carry its datagrams in that session.
#pragma once

#include "platform/uefi/network.h"

namespace orvo {

enum class EtherType : uint16_t {
  kIpv4 = 0x0800,
  kArp = 0x0806,
  kPppoeDiscovery = 0x8863,
  kPppoeSession = 0x8864,
};

enum class PppProtocol : uint16_t {
  kNone = 0,
  kIpv4 = 0x0021,
  kIpcp = 0x8021,
  kLcp = 0xC021,
  kPap = 0xC023,
  kChap = 0xC223,
};

inline constexpr size_t kEthernetHeaderSize = 14;
inline constexpr size_t kPppoeHeaderSize = 6;
inline constexpr uint8_t kPppoeVersionAndType = 0x11;

// What is left of an Ethernet payload behind the PPPoE header and the protocol number.
inline constexpr uint16_t kPppoeMru = 1492;

inline constexpr EFI_GUID OrvoPppoeData = Guid("A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4");

struct PppoeSessionRecord {
  static constexpr EFI_GUID kGuid = OrvoPppoeData;

  uint8_t valid = 0;
  EthernetAddress ClientAddress = {};
  EthernetAddress ServerAddress = {};
  uint8_t reserved = 0;
  EtherType ether_type = EtherType::kPppoeSession;
  uint8_t version_and_type = kPppoeVersionAndType;
  uint8_t code = 0;
  uint16_t session_id = 0;  // Alone of the numbers here, in the byte order of the wire.
  PppProtocol protocol = PppProtocol::kIpv4;
};
static_assert(sizeof(PppoeSessionRecord) == 22);

}  // namespace orvo
