#include "tests/programs/network_probe/measure.h"

#include "netupdate/http/http_client.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"

namespace orvo::test {
namespace {

// The two are taken in turns and the fastest of each counts: in the emulator one download of the
// same file can take half as long again as the one before.
constexpr int kTurns = 9;
constexpr uint32_t kRoom = 64 * 1024;
constexpr EFI_IPv4_ADDRESS kMask = {255, 255, 255, 0};

// Throws away a header and a body of that size, of which the header's worth is left unread.
bool ReceiveBare(EFI_TCP4_PROTOCOL* tcp, size_t size) {
  Buffer room = Buffer::Allocate(kRoom);
  Completion received;
  received.Create(SetFlagCallback);
  while (size > 0) {
    const auto wanted = static_cast<uint32_t>(std::min<size_t>(size, kRoom));
    EFI_TCP4_RECEIVE_DATA data = {.DataLength = wanted, .FragmentTable = {{wanted, room.data()}}};
    EFI_TCP4_IO_TOKEN token = {.CompletionToken = {}, .Packet = {&data}};
    received.Prepare(token.CompletionToken);
    if (Failed(tcp->Receive(tcp, &token))) return false;
    while (!received.done()) tcp->Poll(tcp);
    if (Failed(token.CompletionToken.Status)) return false;
    size -= data.DataLength;
  }
  return true;
}

template <typename Receive>
bool Time(const char* name, std::string_view host, std::string_view path, Receive receive) {
  const EFI_IPv4_ADDRESS station = Addresses().gStationAddress;
  const RouteTable routes = {
      station, kMask, {{.gateway = {station[0], station[1], station[2], 1}}}};
  const EFI_HANDLE device = HandlesWith(EFI_TCP4_PROTOCOL::kServiceBinding).front();
  std::unique_ptr<HttpClient> client;
  if (Failed(HTTPInit(client, station, kMask)) || Failed(HTTPConnect(device, &routes, *client))) {
    return false;
  }
  const uint64_t start = __builtin_ia32_rdtsc();
  if (Failed(HTTP_GET(*client, host, path)) || !receive(client->tcp)) return false;
  DebugPrint("probe: %a took %ld\n", name, __builtin_ia32_rdtsc() - start);
  return true;
}

}  // namespace

bool Race(std::string_view host, std::string_view path) {
  PageBlock body;
  const auto reader = [&](Tcp4pack& tcp) { return !Failed(HTTP_RecieveFile(tcp, body)); };
  const auto bare = [&](Tcp4pack& tcp) { return ReceiveBare(tcp.protocol(), body.size()); };
  for (int turn = 0; turn < kTurns; ++turn) {
    // The last turn's body goes back before the clock starts: freeing it is no part of this one.
    body = {};
    if (!Time("reader", host, path, reader) || !Time("bare", host, path, bare)) return false;
  }
  return true;
}

}  // namespace orvo::test
