#include "netupdate/http/http_client.h"

#include "netupdate/ascii.h"
#include "netupdate/failure_log.h"
#include "netupdate/http/body_decoding.h"
#include "netupdate/http/http_message.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr uint64_t kStatusOk = 200;
constexpr size_t kMaxHeaderSize = 16 * 1024;
constexpr size_t kReceiveRoom = 64 * 1024;
constexpr std::string_view kRule = "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n";

struct Progress {
  volatile uint64_t expected = 0;
  volatile uint64_t received = 0;
};

ModuleState<Progress> g_progress;

// The start of a response: its header, and as much of the body as came with it.
struct ResponseStart {
  Buffer bytes = Buffer::Allocate(kMaxHeaderSize);
  std::string_view header;
  ByteView body;
};

// Each receive has its own limit, which a server that sends a byte now and then never reaches. So
// after its first half minute a reply must keep up a rate, measured over each window.
constexpr uint64_t kRateGrace = Seconds(30);
constexpr uint64_t kRateWindow = Seconds(30);
constexpr uint64_t kLeastBytesPerSecond = 2048;

class ReplyReader {
 public:
  explicit ReplyReader(Tcp4pack& tcp) : tcp_(tcp), window_start_(tcp.clock() + kRateGrace) {}

  EFI_STATUS Receive(MutableBytes room, size_t& count) {
    const EFI_STATUS status = tcp_.Receive(room, count);
    received_ += count;
    return Failed(status) ? status : CheckRate();
  }

 private:
  EFI_STATUS CheckRate() {
    const uint64_t now = tcp_.clock();
    if (now < window_start_ + kRateWindow) return EFI_SUCCESS;
    const uint64_t least = kLeastBytesPerSecond * ((now - window_start_) / Seconds(1));
    if (received_ - window_received_ < least) return LogFailure(EFI_TIMEOUT, "HTTP Too Slow\n");
    window_start_ = now;
    window_received_ = received_;
    return EFI_SUCCESS;
  }

  Tcp4pack& tcp_;
  uint64_t received_ = 0;
  uint64_t window_start_;
  uint64_t window_received_ = 0;
};

// What the caller of a request learns besides the body.
struct ResponseFacts {
  bool started = false;  // Some byte came.
  bool keeps_connection = false;
};

EFI_STATUS ReceiveSome(ReplyReader& reply, MutableBytes room, size_t& count) {
  const EFI_STATUS status = reply.Receive(room, count);
  if (!Failed(status) || status == EFI_CONNECTION_FIN) return status;
  return LogFailure(status, "Fail6\n");
}

EFI_STATUS ReceiveHeader(ReplyReader& reply, ResponseStart& start, ResponseFacts& facts) {
  if (!start.bytes) return EFI_OUT_OF_RESOURCES;
  for (size_t filled = 0; filled < start.bytes.size();) {
    size_t count = 0;
    const EFI_STATUS status = reply.Receive(start.bytes.bytes().subspan(filled), count);
    facts.started |= count != 0;
    if (Failed(status)) return LogFailure(status, "HTTP Receive Fail: %r\n");
    filled += count;
    const ByteView received = start.bytes.view().first(filled);
    if (const std::optional<size_t> length = HeaderLength(AsText(received))) {
      start.header = AsText(received.first(*length));
      start.body = received.subspan(*length);
      return EFI_SUCCESS;
    }
  }
  return EFI_BAD_BUFFER_SIZE;
}

EFI_STATUS CheckHeader(std::string_view header, BodyForm& form) {
  DebugPrint("%a%a\n%a", kRule, header, kRule);
  const std::optional<uint64_t> code = GetResponseCode(header);
  DebugPrint("GetResponseCode 2 code = %d\n", code.value_or(0));
  if (code != kStatusOk) return EFI_HTTP_ERROR;
  const std::optional<BodyForm> read = ReadBodyForm(header);
  if (!read) return EFI_UNSUPPORTED;
  form = *read;
  if (form.chunked) return EFI_SUCCESS;
  DebugPrint("MediaDataSize = %ld\n", form.length);
  return form.length <= kMaxDownloadSize ? EFI_SUCCESS : EFI_BAD_BUFFER_SIZE;
}

// The driver writes straight into the body, so that no byte is copied a second time. Each byte is
// written before any is read, and a body cut short goes with its failure. The body is in whole
// pages: a pool block of megabytes costs the firmware time in proportion to its size.
EFI_STATUS ReceivePlainBody(ReplyReader& reply, size_t size, ByteView first, PageBlock& body) {
  body = PageBlock::AllocateToFill(size);
  if (body.size() != size) return EFI_OUT_OF_RESOURCES;
  Progress& progress = *g_progress;
  progress.expected = size;
  for (size_t filled = CopyBytes(body.bytes(), first); filled < size;) {
    progress.received = filled;
    size_t count = 0;
    const EFI_STATUS status = ReceiveSome(reply, body.bytes().subspan(filled), count);
    if (Failed(status)) return status;
    filled += count;
  }
  return EFI_SUCCESS;
}

// Its size is known only at its end, so the progress has no percentage.
EFI_STATUS ReceiveChunkedBody(ReplyReader& reply, ByteView first, PageBlock& body) {
  ChunkedBody chunked(kMaxDownloadSize);
  Buffer room = Buffer::Allocate(kReceiveRoom);
  if (!room) return EFI_OUT_OF_RESOURCES;
  EFI_STATUS status = chunked.Take(first);
  while (!Failed(status) && !chunked.done()) {
    g_progress->received = chunked.size();
    size_t count = 0;
    status = ReceiveSome(reply, room.bytes(), count);
    if (!Failed(status)) status = chunked.Take(room.view().first(count));
  }
  if (!Failed(status)) body = chunked.TakeBody();
  return status;
}

EFI_STATUS ReceiveResponse(Tcp4pack& tcp, PageBlock& body, ResponseFacts& facts) {
  ReplyReader reply(tcp);
  ResponseStart start;
  BodyForm form;
  EFI_STATUS status = ReceiveHeader(reply, start, facts);
  if (!Failed(status)) status = CheckHeader(start.header, form);
  if (Failed(status)) return status;
  facts.keeps_connection = form.keeps_connection;
  PageBlock received;
  status = form.chunked ? ReceiveChunkedBody(reply, start.body, received)
                        : ReceivePlainBody(reply, form.length, start.body, received);
  if (Failed(status) || form.coding == BodyCoding::kIdentity) {
    body = std::move(received);
    return status;
  }
  return DecodeBody(form.coding, received.view(), kMaxDownloadSize, body);
}

EFI_STATUS ReceiveFile(Tcp4pack& tcp, PageBlock& body, ResponseFacts& facts) {
  DebugPrint("HTTP ReceiveFile1\n");
  body = {};
  const EFI_STATUS status = ReceiveResponse(tcp, body, facts);
  g_progress->expected = 0;
  g_progress->received = 0;
  if (Failed(status)) body = {};
  if (Failed(status) || !facts.keeps_connection) tcp.Abort();
  DebugPrint("ReceiveFile fin, Status = %r\n", status);
  return status;
}

// How a connection looks that the server closed while it was idle.
bool EndedByServer(EFI_STATUS status) {
  return status == EFI_CONNECTION_FIN || status == EFI_CONNECTION_RESET ||
         status == EFI_ACCESS_DENIED;
}

EFI_STATUS Request(HttpClient& client, std::string_view host, std::string_view path,
                   PageBlock& body, ResponseFacts& facts) {
  EFI_STATUS status = HTTP_GET(client, host, path);
  if (!Failed(status)) status = ReceiveFile(client.tcp, body, facts);
  if (!Failed(status)) ++client.replies;
  return status;
}

EFI_STATUS Reconnect(HttpClient& client) {
  DebugPrint("HTTP Reconnect\n");
  const std::optional<RouteTable> routes = client.routes;
  return HTTPConnect(client.device, routes ? &*routes : nullptr, client);
}

}  // namespace

EFI_STATUS EFIAPI HTTPInit(std::unique_ptr<HttpClient>& client, EFI_IPv4_ADDRESS station,
                           EFI_IPv4_ADDRESS subnet_mask) {
  DebugPrint("HTTP Init Start\n");
  client.reset(new (std::nothrow) HttpClient{{station, subnet_mask}});
  return LogFailure(client ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES, "Allocate memory fail\n");
}

EFI_STATUS EFIAPI HTTPConnect(EFI_HANDLE device, const RouteTable* routes, HttpClient& client) {
  if (device == nullptr) return EFI_ABORTED;
  DebugPrint("HTTP Connect\nDeviceHandle=%x\n", device);
  client.device = device;
  client.routes = routes != nullptr ? std::optional(*routes) : std::nullopt;
  client.replies = 0;
  Tcp4pack& tcp = client.tcp;
  EFI_STATUS status = LogFailure(tcp.CreateTcp4Instance(device), "Open Tcp4 Protocol Fail\n");
  if (!Failed(status)) {
    status = LogFailure(tcp.InitializeTcp4InstanceData(), "Initialize Instance Data Fail\n");
  }
  if (!Failed(status)) {
    status = LogFailure(tcp.ConfigureTcp4Instance(Addresses().gRemoteAddress),
                        "Configure Instance Fail\n");
  }
  if (!Failed(status) && routes != nullptr) {
    status = LogFailure(tcp.HTTPAddRoute(*routes), "HTTP add route table fail\n");
  }
  if (!Failed(status)) status = tcp.Connect();
  if (Failed(status)) {
    tcp.CloseTcp4Instance();
    return status;
  }
  DebugPrint("HTTP Start\n");
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPDisconnect(HttpClient& client) {
  DebugPrint("Kolbe: HTTP Disconnect\n");
  const EFI_STATUS status = client.tcp.Close();
  return Failed(status) ? status : client.tcp.CloseTcp4Instance();
}

EFI_STATUS HTTP_GET(HttpClient& client, std::string_view host, std::string_view path) {
  std::optional<std::string> request = BuildGetRequest(host, path);
  return LogFailure(request ? client.tcp.HttpTransmit(std::move(*request)) : EFI_INVALID_PARAMETER,
                    "GET Fail\n");
}

EFI_STATUS HTTP_RecieveFile(Tcp4pack& tcp, PageBlock& body) {
  ResponseFacts facts;
  return ReceiveFile(tcp, body, facts);
}

EFI_STATUS FetchFile(HttpClient& client, std::string_view host, std::string_view path,
                     PageBlock& body) {
  const bool kept = client.tcp.connected() && client.replies != 0;
  EFI_STATUS status = client.tcp.connected() ? EFI_SUCCESS : Reconnect(client);
  ResponseFacts facts;
  if (!Failed(status)) status = Request(client, host, path, body, facts);
  if (!kept || facts.started || !EndedByServer(status)) return status;
  status = Reconnect(client);
  if (!Failed(status)) status = Request(client, host, path, body, facts);
  return status;
}

DownloadProgress EFIAPI GetDownloadProgress() {
  return {g_progress->expected, g_progress->received};
}

EFI_STATUS EFIAPI GET_Idx(HttpClient& client, std::string_view host, std::string_view path) {
  PageBlock body;
  const EFI_STATUS status = FetchFile(client, host, path, body);
  DebugPrint("HTTP_RecieveFile end, Status = %r\ncontentBufferSize = %d\n", status, body.size());
  if (Failed(status)) return status;

  client.index = AnalyzeIdx(AsText(body.view()));
  const UpdateIndexEntry newest = client.index.summary();
  DebugPrint("Final (HTTPptr->IdexDataptr)->Version = %04d\n", newest.Version);
  DebugPrint("Final (HTTPptr->IdexDataptr)->ROMPath = %s\n", newest.ROMPath);
  DebugPrint("Final (HTTPptr->IdexDataptr)->Name = %s\n", newest.Name);
  return EFI_SUCCESS;
}

}  // namespace orvo
