#include "netupdate/ppp/authentication.h"

#include <mbedtls/md5.h>

#include "netupdate/ppp/ipcp.h"
#include "netupdate/ppp/senders.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

using Md5 = std::array<uint8_t, 16>;

Md5 Md5Digest(std::initializer_list<ByteView> message) {
  mbedtls_md5_context context;
  mbedtls_md5_init(&context);
  mbedtls_md5_starts_ret(&context);
  for (const ByteView piece : message) mbedtls_md5_update_ret(&context, piece.data(), piece.size());
  Md5 digest = {};
  mbedtls_md5_finish_ret(&context, digest.data());
  mbedtls_md5_free(&context);  // Wipes the password out of its buffer.
  return digest;
}

void CHAP_Send_Response(PppProtocolList& list, const PppPacket& challenge) {
  ByteReader in(challenge.data());
  const ByteView value = in.Take(in.U8());
  if (value.empty() || !list.credentials) return;
  const Md5 digest = Md5Digest({BytesOf(challenge.identifier),
                                ElementBytes(list.credentials->Login_Password.view()), value});
  const uint8_t digest_size = digest.size();
  SendReply(list, challenge, PppCode::kResponse,
            {BytesOf(digest_size), digest, ElementBytes(list.credentials->Login_Name.view())});
}

}  // namespace

EFI_STATUS PAP_Send_Authenticate(PppProtocolList& list) {
  DebugPrint("PAP Send Authentication\n");
  if (!list.credentials) return EFI_NOT_READY;
  const ByteView name = ElementBytes(list.credentials->Login_Name.view());
  const ByteView password = ElementBytes(list.credentials->Login_Password.view());
  const uint8_t name_size = name.size();
  const uint8_t password_size = password.size();
  list.pap.request_sent = true;
  return SendRequest(list, PppProtocol::kPap, PppCode::kAuthenticateRequest,
                     {BytesOf(name_size), name, BytesOf(password_size), password});
}

void PPP_PAP_Interpret(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("PPP_PAP_Interpret\n");
  if (!list.pap.request_sent) return;
  if (packet.code == PppCode::kAuthenticateNak) list.pap.refused = true;
  if (packet.code == PppCode::kAuthenticateAck) {
    DebugPrint("Authentication Success\n");
    StartIpcp(list);
  }
}

void PPP_CHAP_Interpret(PppProtocolList& list, const PppPacket& packet) {
  DebugPrint("PPP_CHAP_Interpret\n");
  if (list.lcp.LCPCurrentState != PppState::OPENED) return;
  if (packet.code == PppCode::kChallenge) CHAP_Send_Response(list, packet);
  if (packet.code == PppCode::kSuccess) StartIpcp(list);
  if (packet.code == PppCode::kFailure) list.chap.refused = true;
}

}  // namespace orvo
