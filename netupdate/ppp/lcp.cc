#include "netupdate/ppp/lcp.h"

#include "netupdate/ppp/automaton.h"
#include "netupdate/ppp/ipcp.h"
#include "netupdate/ppp/senders.h"
#include "netupdate/random.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"

namespace orvo {
namespace {

using enum PppCode;
using enum PppState;

constexpr int kMostRequestsAfterNak = 5;

void WriteOption16(ByteWriter& out, LcpOption type, uint16_t value) {
  out.U8(type).U8(PppOption::kHeaderSize + sizeof(value)).BigU16(value);
}

void WriteMagicNumber(ByteWriter& out, uint32_t number) {
  out.U8(LCP_MAGIC_NUMBER).U8(PppOption::kHeaderSize + sizeof(number)).BigU32(number);
}

EFI_STATUS LCP_Send_Config_Req(PppProtocolList& list) {
  DebugPrint("LCP Send Config Req\n");
  ByteWriter options;
  if (list.lcp.mru_flag) WriteOption16(options, LCP_MRU, list.lcp.MRU);
  if (list.lcp.magic_number_flag) WriteMagicNumber(options, list.lcp.magic_number);
  return SendRequest(list, PppProtocol::kLcp, kConfigureRequest, {options.bytes()});
}

// Zero stands for a magic number that the peer rejected (RFC 1661, 5.8).
void LCP_Send_Echo_Reply(PppProtocolList& list, const PppPacket& request) {
  ByteWriter magic;
  magic.BigU32(list.lcp.magic_number_flag ? list.lcp.magic_number : 0);
  if (request.data().size() < magic.size()) return;
  DebugPrint("LCP Send Echo Reply\n");
  SendReply(list, request, kEchoReply, {magic.bytes(), request.data().subspan(magic.size())});
}

// A peer with our own number may be ourselves, looped back: it is offered another.
void CheckMagicNumber(const LCPService& lcp, const PppOption& option, ByteWriter& naks) {
  if (ByteReader(option.value()).BigU32() != lcp.magic_number) return;
  const uint32_t drawn = MakeRandom32();  // The same as before, within the same second.
  WriteMagicNumber(naks, drawn != lcp.magic_number ? drawn : ~drawn);
}

// Of CHAP we can only do MD5, which we offer in place of another algorithm. For another protocol
// we offer PAP.
void CheckAuthentication(LCPService& lcp, const PppOption& option, ByteWriter& naks) {
  ByteReader in(option.value());
  const PppProtocol asked{in.BigU16()};
  const bool with_md5 = in.remaining() == 1 && in.U8() == kChapMd5;
  if (asked == PppProtocol::kChap && !with_md5) {
    const uint8_t length = PppOption::kHeaderSize + sizeof(asked) + sizeof(kChapMd5);
    naks.U8(LCP_AUTHENTICATION_PROTOCOL).U8(length).BigU16(static_cast<uint16_t>(asked));
    naks.U8(kChapMd5);
    return;
  }
  if (asked != PppProtocol::kChap && asked != PppProtocol::kPap) {
    WriteOption16(naks, LCP_AUTHENTICATION_PROTOCOL, static_cast<uint16_t>(PppProtocol::kPap));
    return;
  }
  DebugPrint(asked == PppProtocol::kChap ? "PPP_CHAP_PROTOCOL\n" : "PPP_PAP_PROTOCOL\n");
  lcp.authentication = asked;
}

// Answers the peer's request. EFI_UNSUPPORTED unless the answer was an Ack.
EFI_STATUS LCP_Configure_Req_Check(PppProtocolList& list, const PppPacket& request) {
  DebugPrint("LCP_Configure_Req_Check\n");
  list.lcp.authentication = PppProtocol::kNone;
  ByteWriter naks;
  ByteWriter rejects;
  for (const PppOption& option : request.options) {
    switch (option.type) {
      case LCP_AUTHENTICATION_PROTOCOL:
        CheckAuthentication(list.lcp, option, naks);
        break;
      case LCP_MAGIC_NUMBER:
        CheckMagicNumber(list.lcp, option, naks);
        break;
      case LCP_MRU:
      case LCP_ACCM:
      case LCP_PROTOCOL_COMPRESSION:
      case LCP_ADDRESS_COMPRESSION:
      case LCP_FCS_ALTERNATIVES:
        break;
      default:
        rejects.Append(option.bytes);
    }
  }
  if (naks.size() != 0) {
    LCP_Send_Nak(list, request, naks.bytes());
  } else if (rejects.size() != 0) {
    LCP_Send_Reject(list, request, rejects.bytes());
  } else {
    return LCP_Send_Ack(list, request);
  }
  return EFI_UNSUPPORTED;
}

// EFI_UNSUPPORTED when the Nak offers us our own magic number. Our next request asks for the MRU
// that the peer offers, if it fits in a PPPoE frame.
EFI_STATUS LCP_Configure_Nak_Check(PppProtocolList& list, const PppPacket& nak) {
  ByteWriter naks;
  for (const PppOption& option : nak.options) {
    if (option.type == LCP_MAGIC_NUMBER) CheckMagicNumber(list.lcp, option, naks);
    if (option.type == LCP_MRU) {
      list.lcp.MRU = std::min(ByteReader(option.value()).BigU16(), kPppoeMru);
    }
  }
  if (naks.size() == 0) return EFI_SUCCESS;
  LCP_Send_Nak(list, nak, naks.bytes());
  return EFI_UNSUPPORTED;
}

// Our next request goes without the options that the peer rejected.
void LCP_Configure_Reject_Check(PppProtocolList& list, const PppPacket& reject) {
  for (const PppOption& option : reject.options) {
    if (option.type == LCP_MRU) list.lcp.mru_flag = false;
    if (option.type == LCP_MAGIC_NUMBER) list.lcp.magic_number_flag = false;
  }
}

// What the states from REQ_SENT to OPENED do with the codes for which they have no rule of their
// own.
PppState HandleOtherCode(PppProtocolList& list, const PppPacket& packet) {
  const PppState state = list.lcp.LCPCurrentState;
  switch (packet.code) {
    case kTerminateRequest:
      return Either(LCP_Send_Terminate_Ack(list, packet), REQ_SENT, state);
    case kCodeReject:
      return STOPPED;
    case kEchoRequest:
      LCP_Send_Echo_Reply(list, packet);
      return state;
    case kConfigureReject:  // So that the link does not wait for ever.
      LCP_Configure_Reject_Check(list, packet);
      LCP_Send_Config_Req(list);
      return state;
    case kTerminateAck:
    case kDiscardRequest:
      return state;
    default:
      LCP_Send_Code_Reject(list, packet);
      return state;
  }
}

PppState LCP_Req_Sent_State(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("LCP Req Sent State\n");
  switch (packet.code) {
    case kConfigureRequest:
      return Either(LCP_Configure_Req_Check(list, packet), ACK_SENT, REQ_SENT);
    case kConfigureAck:
      return ACK_RCVD;
    case kConfigureNak:
      LCP_Configure_Nak_Check(list, packet);
      if (list.lcp.requests_after_nak < kMostRequestsAfterNak) {
        ++list.lcp.requests_after_nak;
        LCP_Send_Config_Req(list);
      }
      return REQ_SENT;
    default:
      return HandleOtherCode(list, packet);
  }
}

PppState LCP_Ack_Rcvd_State(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("LCP Ack Rcvd State\n");
  switch (packet.code) {
    case kConfigureRequest:
      if (Failed(LCP_Configure_Req_Check(list, packet))) return ACK_RCVD;
      DebugPrint("Kolbe Set LCPCurrentState to OPENED\n");
      return OPENED;
    case kConfigureNak:
      if (Failed(LCP_Configure_Nak_Check(list, packet))) return ACK_RCVD;
      [[fallthrough]];
    case kConfigureReject:
      LCP_Configure_Reject_Check(list, packet);
      [[fallthrough]];
    case kConfigureAck:
      LCP_Send_Config_Req(list);
      return REQ_SENT;
    case kTerminateAck:
      return REQ_SENT;
    default:
      return HandleOtherCode(list, packet);
  }
}

PppState LCP_Ack_Sent_State(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("LCP Ack Sent State\n");
  switch (packet.code) {
    case kConfigureRequest:
      return Either(LCP_Configure_Req_Check(list, packet), ACK_SENT, REQ_SENT);
    case kConfigureAck:
      DebugPrint("Set LCPCurrentState to OPEND\n");
      return OPENED;
    case kConfigureNak:
      if (!Failed(LCP_Configure_Nak_Check(list, packet))) LCP_Send_Config_Req(list);
      return ACK_SENT;
    default:
      return HandleOtherCode(list, packet);
  }
}

PppState LCP_Opened_State(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("LCP Open State\nreceived LCP code is %d\n", packet.code);
  switch (packet.code) {
    case kConfigureRequest:
      if (Failed(LCP_Send_Config_Req(list))) return OPENED;
      return Either(LCP_Configure_Req_Check(list, packet), ACK_SENT, REQ_SENT);
    case kConfigureNak:
      if (Failed(LCP_Configure_Nak_Check(list, packet))) return OPENED;
      return Either(LCP_Send_Config_Req(list), REQ_SENT, OPENED);
    case kConfigureReject:
      LCP_Configure_Reject_Check(list, packet);
      [[fallthrough]];
    case kConfigureAck:
    case kTerminateAck:
      return Either(LCP_Send_Config_Req(list), REQ_SENT, OPENED);
    case kTerminateRequest:
      LCP_Send_Terminate_Ack(list, packet);
      return STOPPING;
    case kCodeReject:
      return Either(LCP_Send_Terminate_Req(list, PppProtocol::kLcp), STOPPING, OPENED);
    case kEchoReply:
      return OPENED;
    default:
      return HandleOtherCode(list, packet);
  }
}

// A link that is going down negotiates no more.
PppState HandleWhileTerminating(PppProtocolList& list, const PppPacket& packet,
                                PppState after_request, PppState after_ack) {
  const PppState state = list.lcp.LCPCurrentState;
  switch (packet.code) {
    case kTerminateRequest:
      return Either(LCP_Send_Terminate_Ack(list, packet), after_request, state);
    case kTerminateAck:
    case kCodeReject:
      return after_ack;
    case kConfigureRequest:
    case kConfigureAck:
    case kConfigureNak:
    case kConfigureReject:
    case kEchoRequest:
    case kDiscardRequest:
      return state;
    default:
      LCP_Send_Code_Reject(list, packet);
      return state;
  }
}

PppState LCP_Closing_State(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("LCP Closing State\n");
  return HandleWhileTerminating(list, packet, CLOSING, CLOSED);
}

PppState LCP_Stopping_State(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("LCP Stopping State\n");
  return HandleWhileTerminating(list, packet, STARTING, STOPPED);
}

constexpr StateRow LcpStateTable[] = {
    {CLOSING, LCP_Closing_State},   {STOPPING, LCP_Stopping_State}, {REQ_SENT, LCP_Req_Sent_State},
    {ACK_RCVD, LCP_Ack_Rcvd_State}, {ACK_SENT, LCP_Ack_Sent_State}, {OPENED, LCP_Opened_State},
};

}  // namespace

EFI_STATUS PPP_LCP_Control(PppProtocolList& list) {
  DebugPrint("PPP LCP Configure Request\n");
  return LCP_Send_Config_Req(list);
}

void PPP_LCP_Interpret(PppProtocolList& list, const PppPacket& packet) {
  LCPService& lcp = list.lcp;
  DebugPrint("LCPCurrentState = %x\nPPP_LCP_Interpret\n", lcp.LCPCurrentState);
  const PppState before = lcp.LCPCurrentState;
  RunAutomaton(LcpStateTable, lcp.LCPCurrentState, list, packet);
  // Without authentication, the network phase begins as the link opens.
  if (before != OPENED && lcp.LCPCurrentState == OPENED &&
      lcp.authentication == PppProtocol::kNone) {
    StartIpcp(list);
  }
}

}  // namespace orvo
