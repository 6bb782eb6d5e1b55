// The control packets of PPP (RFC 1661): a code, an identifier, a length and data or options.
#pragma once

#include <optional>
#include <vector>

#include "platform/protocols/pppoe_data.h"
#include "platform/uefi/bytes.h"

namespace orvo {

inline constexpr size_t kPppHeaderSize = 4;

// IPCP uses the first seven as LCP does.
enum class PppCode : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck = 2,
  kConfigureNak = 3,
  kConfigureReject = 4,
  kTerminateRequest = 5,
  kTerminateAck = 6,
  kCodeReject = 7,
  kProtocolReject = 8,
  kEchoRequest = 9,
  kEchoReply = 10,
  kDiscardRequest = 11,

  kAuthenticateRequest = 1,
  kAuthenticateAck = 2,
  kAuthenticateNak = 3,

  kChallenge = 1,
  kResponse = 2,
  kSuccess = 3,
  kFailure = 4,
};

enum LcpOption : uint8_t {
  LCP_MRU = 1,
  LCP_ACCM = 2,
  LCP_AUTHENTICATION_PROTOCOL = 3,
  LCP_MAGIC_NUMBER = 5,
  LCP_PROTOCOL_COMPRESSION = 7,
  LCP_ADDRESS_COMPRESSION = 8,
  LCP_FCS_ALTERNATIVES = 9,
};

// The algorithm that follows the CHAP protocol number in an Authentication-Protocol option.
enum ChapAlgorithm : uint8_t { kChapMd5 = 5 };

enum IpcpOption : uint8_t {
  NCP_IP_ADDRESS = 3,
  NCP_PRIMARY_DNS_ADDRESS = 129,
  NCP_SECONDARY_DNS_ADDRESS = 131,
};

struct PppOption {
  static constexpr size_t kHeaderSize = 2;

  uint8_t type;
  ByteView bytes;  // The whole option.

  ByteView value() const { return bytes.subspan(kHeaderSize); }
};

struct PppPacket {
  PppProtocol protocol;
  PppCode code;
  uint8_t identifier;
  ByteView bytes;  // From the code to the end of the data.

  // Of the four Configure packets. Those that we read have values of the right size.
  std::vector<PppOption> options = {};

  ByteView data() const { return bytes.subspan(kPppHeaderSize); }
};

// Nothing when the packet or one of its options is malformed.
std::optional<PppPacket> ParsePppPacket(PppProtocol protocol, ByteView bytes);

// Whether a session frame's payload may hold an account, a password or something made from them.
bool MayHoldCredentials(ByteView payload);

}  // namespace orvo
