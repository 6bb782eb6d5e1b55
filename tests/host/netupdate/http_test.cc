#include "netupdate/ascii.h"
#include "netupdate/http/download.h"
#include "tests/support/fake_network.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

const std::string kOk = "HTTP/1.1 200 OK\r\n";

class HttpTest : public FirmwareTest {
 protected:
  void Connect() {
    ASSERT_EQ(HTTPInit(client, {}, {}), EFI_SUCCESS);
    ASSERT_EQ(HTTPConnect(network.handle(), nullptr, *client), EFI_SUCCESS);
  }

  EFI_STATUS Receive(std::deque<std::string> segments) {
    Connect();
    network.segments = std::move(segments);
    return HTTP_RecieveFile(client->tcp, body);
  }

  FakeNetwork network;
  std::unique_ptr<HttpClient> client;
  Buffer body;
};

TEST_F(HttpTest, OnlyOneWordCanBeRequested) {
  Connect();
  for (const std::string& path : {std::string("/a b"), std::string("/a\r\nHost:x"), std::string(),
                                  std::string("/\x7F"), std::string(929, '/')}) {
    EXPECT_EQ(HTTP_GET(*client, "h", path), EFI_INVALID_PARAMETER);
  }
  EXPECT_EQ(HTTP_GET(*client, "up.test", "/a.idx"), EFI_SUCCESS);
  EXPECT_EQ(network.requests,
            "GET /a.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
            "Host: up.test\r\nConnection: Keep-Alive\r\n\r\n");
  EXPECT_EQ(HTTP_GET(*client, "h", std::string(928, '/')), EFI_SUCCESS);
  EXPECT_EQ(HTTPDisconnect(*client), EFI_SUCCESS);
  EXPECT_EQ(HTTP_GET(*client, "h", "/"), EFI_NOT_STARTED);
}

TEST_F(HttpTest, TheBodyIsTheSameWhereverTheResponseIsSplit) {
  const std::string content = "Content-Length: 9\r\n\r\n";
  const std::string response = kOk + "X-Content-Length: 3\r\ncontent-LENGTH:21 \r\n\r\n" + content;
  for (size_t split = 1; split < response.size(); ++split) {
    ASSERT_EQ(Receive({response.substr(0, split), response.substr(split) + "surplus"}),
              EFI_SUCCESS);
    EXPECT_EQ(AsText(body.view()), content) << split;
  }
}

TEST_F(HttpTest, AResponseNeedsStatus200AndOnePlainLength) {
  const std::pair<std::string, EFI_STATUS> responses[] = {
      {kOk + "Content-Length: 0\r\n\r\n", EFI_SUCCESS},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx", EFI_HTTP_ERROR},
      {"200\r\nContent-Length: 1\r\n\r\nx", EFI_HTTP_ERROR},
      {kOk + "\r\nContent-Length: 1\r\n\r\nx", EFI_UNSUPPORTED},
      {kOk + "Content-Length: -1\r\n\r\nx", EFI_UNSUPPORTED},
      {kOk + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nxx", EFI_UNSUPPORTED},
      {kOk + "Content-Length: 1\r\ncontent-encoding: GZIP\r\n\r\nx", EFI_UNSUPPORTED},
      {kOk + "Content-Encoding: identity\r\nContent-Length: 0\r\n\r\n", EFI_SUCCESS},
      {kOk + "Content-Length: 4294967297\r\n\r\nx", EFI_BAD_BUFFER_SIZE},
      {kOk + "Content-Length: 18446744073709551617\r\n\r\nx", EFI_BAD_BUFFER_SIZE},
      {kOk + std::string(20'000, 'x'), EFI_BAD_BUFFER_SIZE},
      {kOk + "Content-Length: 2\r\n\r\nx", EFI_CONNECTION_FIN},
  };
  for (const auto& [response, status] : responses) {
    EXPECT_EQ(Receive({response}), status) << response.substr(0, 80);
    EXPECT_FALSE(body);
    EXPECT_EQ(GetDownloadProgress().expected, 0u);
  }
}

TEST_F(HttpTest, AStalledBodyShowsItsProgressUntilItIsGivenUp) {
  network.server_closes = false;
  DownloadProgress seen;
  firmware.events.After(Seconds(29), [&] { seen = GetDownloadProgress(); });
  EXPECT_EQ(Receive({kOk + "Content-Length: 9\r\n\r\nab", "c"}), EFI_TIMEOUT);
  EXPECT_EQ(firmware.events.now() / Seconds(1), 30u);
  EXPECT_EQ(std::pair(seen.received, seen.expected), std::pair(uint64_t{3}, uint64_t{9}));
}

TEST_F(HttpTest, TheBodyIsAllocatedOnce) {
  Connect();
  network.segments.assign(1000, std::string(100, 'x'));
  network.segments.push_front(kOk + "Content-Length: 100000\r\n\r\n");
  const size_t allocations = firmware.faults.calls(Service::kAllocatePool);
  EXPECT_EQ(HTTP_RecieveFile(client->tcp, body), EFI_SUCCESS);
  EXPECT_LE(firmware.faults.calls(Service::kAllocatePool), allocations + 2);

  firmware.pool.block_limit = 50'000;
  EXPECT_EQ(Receive({kOk + "Content-Length: 100000\r\n\r\n"}), EFI_OUT_OF_RESOURCES);
}

}  // namespace
}  // namespace orvo::test
