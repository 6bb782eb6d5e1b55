// Any response, whole and in segments of the size that the first byte gives: the outcome is the
// same.
#include "netupdate/http/http_client.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/fake_network.h"

namespace orvo::test {
namespace {

std::pair<EFI_STATUS, Bytes> Receive(FakeNetwork& network, const std::string& response,
                                     size_t segment_size) {
  network.segments.clear();
  // "abcde" in segments of 2 arrives as "ab", "cd" and "e". A segment size of 0 would never end
  // the loop.
  for (size_t at = 0; at < response.size(); at += segment_size) {
    network.segments.push_back(response.substr(at, segment_size));
  }
  std::unique_ptr<HttpClient> client;
  Check(!Failed(HTTPInit(client, {}, {})));
  Check(!Failed(HTTPConnect(network.handle(), nullptr, *client)));
  PageBlock body;
  const EFI_STATUS status = HTTP_RecieveFile(client->tcp, body);
  return {status, ToBytes(body.view())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte must exist, as it gives the segment size.
  if (size == 0) return 0;
  FakeFirmware firmware;
  firmware.pool.block_limit = 1 << 16;
  FakeNetwork network;
  const std::string response(data + 1, data + size);
  // The response is one byte shorter than size, so the first call sends it in one segment. The
  // other uses 1 to 256 bytes, the added 1 keeping it above zero. Status and body must both agree.
  Check(Receive(network, response, size) == Receive(network, response, data[0] + 1));
  return 0;
}

}  // namespace orvo::test
