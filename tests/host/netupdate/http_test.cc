/*
 * Checks the HTTP client from the request line to the decoded body. A fake network hands over
 * queued segments, so a test decides where a response is split, how fast it comes and when the
 * server closes. Most tests go through Receive, which connects afresh, queues the segments and
 * reads one body into the fixture. The kept-connection tests instead fetch an index and then an
 * archive with one client, and count how often it had to connect. The helpers for compressed and
 * chunked bodies build their bytes by hand, so the decoder is not tested against an encoder of the
 * firmware.
 */
#include <zlib.h>

#include "netupdate/ascii.h"
#include "netupdate/http/body_decoding.h"
#include "netupdate/http/download.h"
#include "platform/uefi/byte_writer.h"
#include "tests/support/fake_network.h"
#include "tests/support/firmware_test.h"
#include "tests/support/wire.h"

namespace orvo::test {
namespace {

const std::string kOk = "HTTP/1.1 200 OK\r\n";
const std::string kIndex = "<version>4102\r\n<release-date>1/2/2026\r\n<path>/a/b.zip\r\n";

// The head must end with a line break, because the length line is attached directly to it.
std::string Reply(std::string_view head, std::string_view body) {
  return std::string(head) + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         std::string(body);
}

enum class Wrapper { kNone, kZlib, kGzip };

// A deflate stream of stored blocks (RFC 1951, 3.2.4), in the wrapper that a coding names. The
// firmware's zlib has no deflate of its own.
std::string Compressed(std::string_view text, Wrapper wrapper) {
  ByteWriter out;
  if (wrapper == Wrapper::kZlib) out.Append(Wire("78 01"));
  if (wrapper == Wrapper::kGzip) out.Append(Wire("1f8b 08 00 00000000 00 ff"));
  constexpr size_t kMaxBlock = 0xFFFF;
  // The test for zero lets an empty text still produce one block, as a stream needs a final one. A
  // text of 70,000 bytes gives blocks of 65,535 and 4,465.
  for (size_t at = 0; at == 0 || at < text.size(); at += kMaxBlock) {
    const std::string_view block = text.substr(at, kMaxBlock);
    // The first byte is 1 for the last block and 0 before it, the zero type bits meaning stored.
    // The length and its complement follow, both cut to 16 bits.
    out.U8(at + kMaxBlock >= text.size()).U16(block.size()).U16(~block.size());
    out.Append(ElementBytes(block));
  }
  const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
  // The trailers differ: zlib ends with a big-endian Adler-32, gzip with a little-endian CRC-32
  // and the length. Both cover the plain text and not the blocks.
  if (wrapper == Wrapper::kZlib) out.BigU32(adler32(adler32(0, nullptr, 0), bytes, text.size()));
  if (wrapper == Wrapper::kGzip) out.U32(crc32(0, bytes, text.size())).U32(text.size());
  const Bytes all = out.Take();
  return std::string(AsText(all));
}

std::string Chunked(std::string_view body, size_t chunk) {
  std::string out;
  char size[20];
  for (size_t at = 0; at < body.size(); at += chunk) {
    const std::string_view piece = body.substr(at, chunk);
    snprintf(size, sizeof(size), "%zx", piece.size());
    // Chunks at odd offsets get an extension after the size. With 333 bytes a chunk that is every
    // second one, written as \"14d;name=value\"; with an even chunk size there is none.
    out.append(size).append(at % 2 ? ";name=value\r\n" : "\r\n").append(piece).append("\r\n");
  }
  return out + "0\r\nX-Trailer: 1\r\n\r\n";
}

class HttpTest : public FirmwareTest {
 protected:
  void Connect() {
    ASSERT_EQ(HTTPInit(client, {}, {}), EFI_SUCCESS);
    ASSERT_EQ(HTTPConnect(network.handle(), nullptr, *client), EFI_SUCCESS);
  }

  // Every call makes a new connection, so no rest of an earlier response can leak into this one.
  // The body belongs to the fixture and is reused, which is why tests check that a failure leaves
  // it empty.
  EFI_STATUS Receive(std::deque<std::string> segments) {
    Connect();
    network.segments = std::move(segments);
    return HTTP_RecieveFile(client->tcp, body);
  }

  FakeNetwork network;
  std::unique_ptr<HttpClient> client;
  PageBlock body;
};

TEST_F(HttpTest, OnlyOneWordCanBeRequested) {
  Connect();
  // A space or a line break would end the path early in the request line. With this host, 928
  // characters is the longest path accepted, as the request further down shows.
  for (const std::string& path : {std::string("/a b"), std::string("/a\r\nHost:x"), std::string(),
                                  std::string("/\x7F"), std::string(929, '/')}) {
    EXPECT_EQ(HTTP_GET(*client, "h", path), EFI_INVALID_PARAMETER);
  }
  EXPECT_EQ(HTTP_GET(*client, "up.test", "/a.idx"), EFI_SUCCESS);
  // The comparison is with everything sent so far, so it also proves that the refused paths put
  // nothing on the wire.
  EXPECT_EQ(network.requests,
            "GET /a.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
            "Host: up.test\r\nConnection: Keep-Alive\r\n\r\n");
  EXPECT_EQ(HTTP_GET(*client, "h", std::string(928, '/')), EFI_SUCCESS);
  EXPECT_EQ(HTTPDisconnect(*client), EFI_SUCCESS);
  EXPECT_EQ(HTTP_GET(*client, "h", "/"), EFI_NOT_STARTED);
}

TEST_F(HttpTest, TheBodyIsTheSameWhereverTheResponseIsSplit) {
  const std::string content = "Content-Length: 9\r\n\r\n";
  // The body is 21 bytes that look like a header themselves, and X-Content-Length must not be
  // taken for the length. The real field comes in mixed case, without a space before the number
  // and with one after it.
  const std::string response = kOk + "X-Content-Length: 3\r\ncontent-LENGTH:21 \r\n\r\n" + content;
  for (size_t split = 1; split < response.size(); ++split) {
    // The surplus follows the announced 21 bytes and must stay out of the body, wherever the split
    // falls.
    ASSERT_EQ(Receive({response.substr(0, split), response.substr(split) + "surplus"}),
              EFI_SUCCESS);
    EXPECT_EQ(AsText(body.view()), content) << split;
  }
}

TEST_F(HttpTest, AResponseNeedsStatus200AndOnePlainLength) {
  // The two huge lengths are 2^32 + 1 and 2^64 + 1. Cut to 32 or 64 bits either would become 1,
  // which matches the one byte sent, so a wrapped number would pass as success. A blank line
  // straight after the status ends the header, so the length behind it does not count.
  const std::pair<std::string, EFI_STATUS> responses[] = {
      {kOk + "Content-Length: 0\r\n\r\n", EFI_SUCCESS},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx", EFI_HTTP_ERROR},
      {"200\r\nContent-Length: 1\r\n\r\nx", EFI_HTTP_ERROR},
      // A status code is three digits, alone between the version and the reason.
      {"HTTP/1.1 2000000000000000000000000 OK\r\nContent-Length: 0\r\n\r\n", EFI_HTTP_ERROR},
      {"HTTP/1.1 2001 OK\r\nContent-Length: 0\r\n\r\n", EFI_HTTP_ERROR},
      {"HTTP/1.1 200OK\r\nContent-Length: 0\r\n\r\n", EFI_HTTP_ERROR},
      {"HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", EFI_SUCCESS},
      {kOk + "\r\nContent-Length: 1\r\n\r\nx", EFI_UNSUPPORTED},
      {kOk + "Content-Length: -1\r\n\r\nx", EFI_UNSUPPORTED},
      {kOk + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nxx", EFI_UNSUPPORTED},
      {kOk + "Content-Length: 1\r\ncontent-encoding: GZIP\r\n\r\nx", EFI_VOLUME_CORRUPTED},
      {kOk + "Content-Encoding: identity\r\nContent-Length: 0\r\n\r\n", EFI_SUCCESS},
      {kOk + "Content-Length: 4294967297\r\n\r\nx", EFI_BAD_BUFFER_SIZE},
      {kOk + "Content-Length: 18446744073709551617\r\n\r\nx", EFI_BAD_BUFFER_SIZE},
      {kOk + std::string(20'000, 'x'), EFI_BAD_BUFFER_SIZE},
      {kOk + "Content-Length: 2\r\n\r\nx", EFI_CONNECTION_FIN},
  };
  for (const auto& [response, status] : responses) {
    EXPECT_EQ(Receive({response}), status) << response.substr(0, 80);
    // This holds for the successes too, since their length is 0.
    EXPECT_FALSE(body);
    EXPECT_EQ(GetDownloadProgress().expected, 0u);
  }
}

TEST_F(HttpTest, AStalledBodyShowsItsProgressUntilItIsGivenUp) {
  network.server_closes = false;
  DownloadProgress seen;
  // The progress is sampled a second before the time limit, while the transfer is still open,
  // because its expected size is back at 0 once a response has ended.
  firmware.events.After(Seconds(29), [&] { seen = GetDownloadProgress(); });
  EXPECT_EQ(Receive({kOk + "Content-Length: 9\r\n\r\nab", "c"}), EFI_TIMEOUT);
  EXPECT_EQ(firmware.events.now() / Seconds(1), 30u);
  EXPECT_EQ(std::pair(seen.received, seen.expected), std::pair(uint64_t{3}, uint64_t{9}));
}

TEST_F(HttpTest, AReplyMustKeepUpARateAfterItsFirstHalfMinute) {
  network.server_closes = false;
  network.segment_gap = Seconds(1);
  const std::string header = kOk + "Content-Length: 100000\r\n\r\n";
  // A segment each second never lets the line fall silent, so only a check of the rate can stop
  // this one. At 100 bytes a second the whole body would need 1000 seconds.
  std::deque<std::string> trickle(1000, std::string(100, 'x'));
  trickle.push_front(header);
  EXPECT_EQ(Receive(trickle), EFI_TIMEOUT);
  EXPECT_LE(firmware.events.now(), Seconds(65));
  EXPECT_FALSE(body);

  // A slow line is not a trickle.
  std::deque<std::string> slow(60, std::string(4000, 'x'));
  slow.push_front(kOk + "Content-Length: 240000\r\n\r\n");
  const uint64_t started = firmware.events.now();
  EXPECT_EQ(Receive(slow), EFI_SUCCESS);
  EXPECT_EQ(body.size(), 240'000u);
  EXPECT_GE(firmware.events.now() - started, Seconds(60));
}

TEST_F(HttpTest, TheBodyIsAllocatedOnce) {
  Connect();
  network.segments.assign(1000, std::string(100, 'x'));
  network.segments.push_front(kOk + "Content-Length: 100000\r\n\r\n");
  const auto allocations = [&] {
    return firmware.faults.calls(Service::kAllocatePool) +
           firmware.faults.calls(Service::kAllocatePages);
  };
  // The count starts after connecting, so what the connection itself allocates is left out. A
  // buffer that grew with the 1000 segments would need far more than two allocations.
  const size_t before = allocations();
  EXPECT_EQ(HTTP_RecieveFile(client->tcp, body), EFI_SUCCESS);
  EXPECT_LE(allocations(), before + 2);

  // With a limit below the announced length, the header alone is enough to fail, before a byte of
  // the body has come.
  firmware.pool.block_limit = 50'000;
  EXPECT_EQ(Receive({kOk + "Content-Length: 100000\r\n\r\n"}), EFI_OUT_OF_RESOURCES);
}

class KeptConnectionTest : public HttpTest {
 protected:
  enum class Server { kKeeps, kClosesWhenIdle, kClosesAfterReply };

  // The index, and then a download: what the update does.
  EFI_STATUS IndexThenFile(const std::string& index_reply, Server server) {
    Connect();
    network.segments = {index_reply};
    // This is set before the index is requested, as the server is to close right behind its first
    // reply. CloseIdle below instead takes effect between the two requests.
    if (server == Server::kClosesAfterReply) network.CloseAfter(1);
    EXPECT_EQ(GET_Idx(*client, "up.test", "/i.idx"), EFI_SUCCESS);
    EXPECT_EQ(client->index.summary().Version, 4102u);
    if (server == Server::kClosesWhenIdle) network.CloseIdle();
    // The archive is queued after the index has been read, so it can only answer the second
    // request.
    network.segments.push_back(Reply(kOk, "an archive"));
    ByteView image;
    return Download_File(*client, "up.test", "/a/b.zip", {}, image);
  }
};

TEST_F(KeptConnectionTest, AConnectionThatTheServerEndedIsOpenedAgain) {
  using enum Server;
  // The reply's version and Connection field decide whether the server keeps the line. HTTP/1.0
  // closes unless it says keep-alive, and \"close\" counts anywhere in the list and in any case.
  const std::pair<std::string, Server> cases[] = {
      {Reply(kOk, kIndex), kKeeps},
      {Reply(kOk + "Connection: keep-alive\r\n", kIndex), kClosesWhenIdle},
      {Reply(kOk + "Connection: close\r\n", kIndex), kClosesAfterReply},
      {Reply(kOk + "connection: Keep-Alive, CLOSE\r\n", kIndex), kClosesAfterReply},
      {Reply("HTTP/1.0 200 OK\r\n", kIndex), kClosesAfterReply},
      {Reply("HTTP/1.0 200 OK\r\nConnection: keep-alive\r\n", kIndex), kKeeps},
  };
  for (const auto& [index, server] : cases) {
    // The fixture lives through all the cases, so the count starts again for each. The first
    // connection makes 1 and a reopened one 2.
    network.connects = 0;
    EXPECT_EQ(IndexThenFile(index, server), EFI_SUCCESS) << index;
    EXPECT_EQ(network.connects, server == kKeeps ? 1 : 2) << index;
    EXPECT_EQ(AsText(client->archive.view()), "an archive");
    // The requests pile up over the cases, so the end is compared. After reopening, the full
    // request has to be sent once more.
    EXPECT_TRUE(
        network.requests.ends_with("GET /a/b.zip HTTP/1.1\r\nAccept: */*\r\n"
                                   "Accept-Encoding: gzip, deflate\r\nHost: up.test\r\n"
                                   "Connection: Keep-Alive\r\n\r\n"));
  }
}

TEST_F(KeptConnectionTest, AServerThatClosesEveryConnectionFailsTheDownload) {
  network.connects = 0;
  Connect();
  network.segments = {Reply(kOk, kIndex)};
  EXPECT_EQ(GET_Idx(*client, "up.test", "/i.idx"), EFI_SUCCESS);
  network.CloseIdle();
  // With nothing queued, the reopened connection has no reply to give either.
  network.segments.clear();
  ByteView image;
  EXPECT_EQ(Download_File(*client, "up.test", "/a/b.zip", {}, image), EFI_CONNECTION_FIN);
  EXPECT_EQ(network.connects, 2);  // Once again, and not for ever.
}

TEST_F(HttpTest, CompressedAndChunkedBodiesAreDecoded) {
  std::string image(70'000, '\0');
  // The pattern repeats after 251 bytes, and no chunk or segment size used here is a multiple of
  // that, so a lost or doubled piece shifts what follows and shows.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * i % 251);
  const std::string gzip = Compressed(image, Wrapper::kGzip);
  const std::string chunked_head = kOk + "Transfer-Encoding: chunked\r\n\r\n";
  // Deflate is accepted with and without the zlib wrapper. Where a body is chunked, the
  // Content-Length of 5 is ignored. In the last two, the chunks are joined first and the result is
  // unpacked after.
  const std::string responses[] = {
      Reply(kOk + "Content-Encoding: gzip\r\n", gzip),
      Reply(kOk + "Content-Encoding: x-gzip\r\n", gzip),
      Reply(kOk + "Content-Encoding: deflate\r\n", Compressed(image, Wrapper::kZlib)),
      Reply(kOk + "Content-Encoding: deflate\r\n", Compressed(image, Wrapper::kNone)),
      chunked_head + Chunked(image, 1000),
      kOk + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n" + Chunked(image, 7000),
      kOk + "Transfer-Encoding: gzip, chunked\r\n\r\n" + Chunked(gzip, 333),
      kOk + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(gzip, 4096),
  };
  for (const std::string& response : responses) {
    std::deque<std::string> segments;
    // Segments of 1500 bytes do not line up with the chunks, so a piece of data may continue in
    // the next segment.
    for (size_t at = 0; at < response.size(); at += 1500)
      segments.push_back(response.substr(at, 1500));
    ASSERT_EQ(Receive(segments), EFI_SUCCESS) << response.substr(0, 80);
    EXPECT_EQ(AsText(body.view()), image) << response.substr(0, 80);
  }
}

TEST_F(HttpTest, DecodedBodiesAreBoundedAsPlainOnesAre) {
  const std::string gzip = Compressed("text", Wrapper::kGzip);
  const std::string head = kOk + "Transfer-Encoding: chunked\r\n\r\n";
  // The size 8000001 is hexadecimal, one byte more than 128 MiB, and is refused from the size line
  // alone. Seventeen digits of f do not fit in 64 bits. In the third row a chunk of 3 is followed
  // by \"d\" where a line break must stand. A gzip body that lacks its last byte or has one to
  // spare is refused as well.
  const std::pair<std::string, EFI_STATUS> responses[] = {
      {head + "8000001\r\n", EFI_BAD_BUFFER_SIZE},
      {head + "fffffffffffffffff\r\n", EFI_BAD_BUFFER_SIZE},
      {head + "3\r\nabcd\r\n0\r\n\r\n", EFI_VOLUME_CORRUPTED},
      {head + "x\r\n", EFI_VOLUME_CORRUPTED},
      {head + "3\r\nabc\r\n", EFI_CONNECTION_FIN},
      {head + std::string(20'000, '0'), EFI_BAD_BUFFER_SIZE},
      {kOk + "Transfer-Encoding: compress, chunked\r\n\r\n0\r\n\r\n", EFI_UNSUPPORTED},
      {kOk + "Transfer-Encoding: chunked, identity\r\n\r\n0\r\n\r\n", EFI_UNSUPPORTED},
      {Reply(kOk + "Content-Encoding: br\r\n", "x"), EFI_UNSUPPORTED},
      {Reply(kOk + "Content-Encoding: gzip\r\n", gzip.substr(0, gzip.size() - 1)),
       EFI_VOLUME_CORRUPTED},
      {Reply(kOk + "Content-Encoding: gzip\r\n", gzip + "x"), EFI_VOLUME_CORRUPTED},
  };
  for (const auto& [response, status] : responses) {
    EXPECT_EQ(Receive({response}), status) << response.substr(0, 80);
    EXPECT_FALSE(body);
  }
  // The limit applies to the decoded size and is inclusive: 1001 bytes pass with a limit of 1001
  // and fail with 1000.
  const std::string coded = Compressed(std::string(1001, 'z'), Wrapper::kGzip);
  EXPECT_EQ(DecodeBody(BodyCoding::kGzip, ElementBytes(coded), 1001, body), EFI_SUCCESS);
  EXPECT_EQ(body.size(), 1001u);
  EXPECT_EQ(DecodeBody(BodyCoding::kGzip, ElementBytes(coded), 1000, body), EFI_BAD_BUFFER_SIZE);
}

}  // namespace
}  // namespace orvo::test
