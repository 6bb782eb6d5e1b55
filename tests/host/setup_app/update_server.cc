/*
 * Builds in memory what a download needs: the index, the zipped image, the HTTP response and the
 * DNS answer that leads to the server.
 */
#include "tests/host/setup_app/update_server.h"

#include "platform/uefi/bytes.h"
#include "tests/support/wire.h"

namespace orvo::test {

std::string IndexOf(std::string_view version) {
  return "<version>" + std::string(version) + "\r\n<release-date>\t24/08/2018\r\n<path> /pub/" +
         std::string(kImageName) + ".zip\r\n";
}

std::string ArchiveOf(const Bytes& image) {
  const Bytes archive = Zip(std::string(kImageName) + ".CAP", image);
  return {archive.begin(), archive.end()};
}

// Content-Length states the whole body even when less is sent: 10 bytes with `sent` 4 announce 10
// and deliver 4.
std::string ResponseOf(std::string_view body, size_t sent) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         std::string(body.substr(0, sent));
}

std::optional<Bytes> AnswerQuery(const Bytes& query) {
  constexpr size_t kHeaderSize = 12;
  Bytes reply = Wire("0000 8180 0001 0001 0000 0000");
  CopyBytes(reply, ByteView(query).first(sizeof(uint16_t)));  // Its identifier.
  // The question is echoed from byte 12 on, so a query must hold at least its header.
  reply.insert(reply.end(), query.begin() + kHeaderSize, query.end());
  // c00c points back to offset 12, the name in the echoed question.
  const Bytes answer = Wire("c00c 0001 0001 00000e10 0004 cb007150");
  reply.insert(reply.end(), answer.begin(), answer.end());
  return reply;
}

}  // namespace orvo::test
