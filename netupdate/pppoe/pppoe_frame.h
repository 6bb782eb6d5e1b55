// The frames of PPP over Ethernet (RFC 2516), and the tags of its discovery stage.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/protocols/pppoe_data.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/pool.h"

namespace orvo {

enum class PppoeCode : uint8_t {
  kSession = 0x00,
  kPado = 0x07,
  kPadi = 0x09,
  kPadr = 0x19,
  kPads = 0x65,
  kPadt = 0xA7,
};

struct PppoeHeader {
  EthernetAddress destination;
  EthernetAddress source;
  EtherType ether_type;
  PppoeCode code;
  uint16_t session_id;
};

struct PppoeFrame : PppoeHeader {
  ByteView payload;
};

// The frame, if its version and its length are right. It starts at the Ethernet header.
std::optional<PppoeFrame> PPPOECheckTag(ByteView bytes);

// Empty when the pool is.
Buffer NewPppoeFrame(const PppoeHeader& header, std::span<const ByteView> payload);

// Shows the header and the start of the payload, unless they could tell of the credentials.
void LogFrame(std::string_view direction, const PppoeFrame& frame);

enum class PppoeTagType : uint16_t {
  kEndOfList = 0x0000,
  kServiceName = 0x0101,
  kAcName = 0x0102,
  kHostUniq = 0x0103,
  kAcCookie = 0x0104,
  kServiceNameError = 0x0201,
  kAcSystemError = 0x0202,
  kGenericError = 0x0203,
};

struct PppoeTag {
  PppoeTagType type;
  ByteView value;
};

// Nothing when a tag does not fit the payload.
std::optional<std::vector<PppoeTag>> ParsePppoeTags(ByteView payload);

// Refuses, with EFI_ABORTED, a tag that would take the list beyond 62 bytes.
EFI_STATUS AppendPppoeTag(ByteWriter& tags, PppoeTagType type, ByteView value);

}  // namespace orvo
