#include "netupdate/ppp/ipcp.h"

#include "netupdate/ppp/automaton.h"
#include "netupdate/ppp/senders.h"
#include "netupdate/transport/addresses.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"

namespace orvo {
namespace {

using enum PppCode;
using enum PppState;

void WriteAddress(ByteWriter& out, IpcpOption type, EFI_IPv4_ADDRESS address) {
  out.U8(type).U8(PppOption::kHeaderSize + sizeof(address)).Write(address);
}

EFI_IPv4_ADDRESS AddressIn(const PppOption& option) {
  return ByteReader(option.value()).Read<EFI_IPv4_ADDRESS>();
}

// Null for any other option.
EFI_IPv4_ADDRESS* DnsServerNamedBy(IPCPService& ipcp, const PppOption& option) {
  if (option.type == NCP_PRIMARY_DNS_ADDRESS) return &ipcp.primary_dns;
  return option.type == NCP_SECONDARY_DNS_ADDRESS ? &ipcp.secondary_dns : nullptr;
}

// Answers the peer's request. EFI_UNSUPPORTED unless the answer was an Ack.
EFI_STATUS NCP_Configure_Req_Check(PppProtocolList& list, const PppPacket& request) {
  DebugPrint("NCP_Configure_Req_Check\n");
  ByteWriter rejects;
  for (const PppOption& option : request.options) {
    const EFI_IPv4_ADDRESS address = AddressIn(option);
    EFI_IPv4_ADDRESS* server = DnsServerNamedBy(list.ipcp, option);
    if (option.type == NCP_IP_ADDRESS) {
      DebugPrint("PPPoE NCP_IP_ADDRESS IP = %a\n", DottedText(address));  // The peer's own.
    } else if (server != nullptr && address != kNoIpv4Address) {
      DebugPrint("PPPoE NCP_%a_DNS_ADDRESS IP = %a\n",
                 option.type == NCP_PRIMARY_DNS_ADDRESS ? "PRIMARY" : "SECONDARY",
                 DottedText(address));
      *server = address;
    } else {
      rejects.Append(option.bytes);
    }
  }
  if (rejects.size() == 0) return LCP_Send_Ack(list, request);
  LCP_Send_Reject(list, request, rejects.bytes());
  return EFI_UNSUPPORTED;
}

// Takes the addresses that the peer offers. EFI_UNSUPPORTED when it offers anything else.
EFI_STATUS NCP_Configure_Nak_Check(PppProtocolList& list, const PppPacket& nak) {
  ByteWriter rejects;
  for (const PppOption& option : nak.options) {
    if (option.type == NCP_IP_ADDRESS) {
      list.ipcp.address = AddressIn(option);
    } else if (EFI_IPv4_ADDRESS* server = DnsServerNamedBy(list.ipcp, option)) {
      *server = AddressIn(option);
    } else {
      rejects.Append(option.bytes);
    }
  }
  if (rejects.size() == 0) return EFI_SUCCESS;
  LCP_Send_Reject(list, nak, rejects.bytes());
  return EFI_UNSUPPORTED;
}

// We can do without DNS servers. EFI_UNSUPPORTED when we are refused an address.
EFI_STATUS NCP_IP_Configure_Reject_Check(PppProtocolList& list, const PppPacket& reject) {
  DebugPrint("NCP_IP_Configure_Reject_Check\n");
  EFI_STATUS status = EFI_SUCCESS;
  for (const PppOption& option : reject.options) {
    if (option.type == NCP_IP_ADDRESS) status = EFI_UNSUPPORTED;
    if (option.type == NCP_PRIMARY_DNS_ADDRESS) list.ipcp.request_primary_dns = false;
    if (option.type == NCP_SECONDARY_DNS_ADDRESS) list.ipcp.request_secondary_dns = false;
  }
  DebugPrint("[NCP_IP_Configure_Reject_Check] Status = %x\n", status);
  return status;
}

// The link is of no use without IP, so LCP follows.
PppState TakeLinkDown(PppProtocolList& list, PppState state) {
  list.lcp.LCPCurrentState = state;
  return state;
}

// What the three negotiating states do with the codes for which they have no rule of their own.
// `unacknowledged` is the state in which to wait for the answer to a new request.
PppState HandleOtherCode(PppProtocolList& list, const PppPacket& packet, PppState unacknowledged) {
  const PppState state = list.ipcp.IPCPCurrentState;
  switch (packet.code) {
    case kConfigureNak:
      if (Failed(NCP_Configure_Nak_Check(list, packet))) return state;
      return Either(NCP_IP_Send_Config_Req(list), unacknowledged, state);
    case kConfigureReject:
      if (Failed(NCP_IP_Configure_Reject_Check(list, packet))) return TakeLinkDown(list, STOPPED);
      NCP_IP_Send_Config_Req(list);
      return unacknowledged;
    case kTerminateRequest:
      LCP_Send_Terminate_Ack(list, packet);
      return REQ_SENT;
    case kTerminateAck:
      return unacknowledged;
    default:
      LCP_Send_Code_Reject(list, packet);
      return state;
  }
}

PppState NCP_IP_Req_Sent_State(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("NCP_IP_Req_Sent_State\n");
  switch (packet.code) {
    case kConfigureRequest:
      return Either(NCP_Configure_Req_Check(list, packet), ACK_SENT, REQ_SENT);
    case kConfigureAck:
      return ACK_RCVD;
    default:
      return HandleOtherCode(list, packet, REQ_SENT);
  }
}

PppState NCP_IP_Ack_Rcvd_State(PppProtocolList& list, const PppPacket& packet) {
  switch (packet.code) {
    case kConfigureRequest:
      return Either(NCP_Configure_Req_Check(list, packet), OPENED, ACK_RCVD);
    case kConfigureAck:
      return Either(NCP_IP_Send_Config_Req(list), REQ_SENT, ACK_RCVD);
    default:
      return HandleOtherCode(list, packet, REQ_SENT);
  }
}

PppState NCP_IP_Ack_Sent_State(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("NCP_IP_Ack_Sent_State\n");
  switch (packet.code) {
    case kConfigureRequest:
      return Either(NCP_Configure_Req_Check(list, packet), ACK_SENT, REQ_SENT);
    case kConfigureAck:
      DebugPrint("IPCP Current State = OPENED\n");
      return OPENED;
    default:
      return HandleOtherCode(list, packet, ACK_SENT);
  }
}

PppState NCP_IP_Opened_State(PppProtocolList& list, const PppPacket& packet) {
  switch (packet.code) {
    case kConfigureRequest:
      if (Failed(NCP_IP_Send_Config_Req(list))) return OPENED;
      return Either(NCP_Configure_Req_Check(list, packet), ACK_SENT, REQ_SENT);
    case kConfigureNak:
      NCP_Configure_Nak_Check(list, packet);
      [[fallthrough]];
    case kConfigureAck:
    case kTerminateAck:
      return Either(NCP_IP_Send_Config_Req(list), REQ_SENT, OPENED);
    case kConfigureReject:
      if (!Failed(NCP_IP_Configure_Reject_Check(list, packet))) return OPENED;
      return Either(LCP_Send_Terminate_Req(list, PppProtocol::kIpcp), STOPPING, OPENED);
    case kTerminateRequest:
      LCP_Send_Terminate_Ack(list, packet);
      return STOPPING;
    default:
      LCP_Send_Code_Reject(list, packet);
      return OPENED;
  }
}

PppState NCP_IP_Stopping_State(PppProtocolList& list, const PppPacket& packet) {
  switch (packet.code) {
    case kConfigureRequest:
    case kConfigureAck:
    case kConfigureNak:
    case kEchoReply:
      return STOPPING;
    case kConfigureReject:
      if (Failed(NCP_IP_Configure_Reject_Check(list, packet))) return STOPPING;
      return TakeLinkDown(list, STOPPED);
    case kTerminateRequest:
      LCP_Send_Terminate_Ack(list, packet);
      return TakeLinkDown(list, STARTING);
    case kTerminateAck:
      return TakeLinkDown(list, STOPPED);
    default:
      LCP_Send_Code_Reject(list, packet);
      return STOPPING;
  }
}

constexpr StateRow IpcpStateTable[] = {
    {STOPPING, NCP_IP_Stopping_State}, {REQ_SENT, NCP_IP_Req_Sent_State},
    {ACK_RCVD, NCP_IP_Ack_Rcvd_State}, {ACK_SENT, NCP_IP_Ack_Sent_State},
    {OPENED, NCP_IP_Opened_State},
};

}  // namespace

void StartIpcp(PppProtocolList& list) {
  if (list.ipcp.IPCPCurrentState != INITIAL) return;
  list.ipcp.IPCPCurrentState = REQ_SENT;
  DebugPrint("IPCP CurrentState set to REQ_SENT\n");
  NCP_IP_Send_Config_Req(list);
}

EFI_STATUS NCP_IP_Send_Config_Req(PppProtocolList& list) {
  DebugPrint("NCP_IP_Send_Config_Req\n");
  const IPCPService& ipcp = list.ipcp;
  ByteWriter options;
  WriteAddress(options, NCP_IP_ADDRESS, ipcp.address);
  if (ipcp.request_primary_dns) WriteAddress(options, NCP_PRIMARY_DNS_ADDRESS, ipcp.primary_dns);
  if (ipcp.request_secondary_dns) {
    WriteAddress(options, NCP_SECONDARY_DNS_ADDRESS, ipcp.secondary_dns);
  }
  return SendRequest(list, PppProtocol::kIpcp, kConfigureRequest, {options.bytes()});
}

void PPP_NCP_IP_Interpret(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("PPP NCP IP Interpret\n");
  RunAutomaton(IpcpStateTable, list.ipcp.IPCPCurrentState, list, packet);
}

}  // namespace orvo
