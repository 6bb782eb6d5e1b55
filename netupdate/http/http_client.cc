#include "netupdate/http/http_client.h"

#include "netupdate/ascii.h"
#include "netupdate/failure_log.h"
#include "netupdate/http/http_message.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr uint64_t kStatusOk = 200;
constexpr size_t kMaxHeaderSize = 16 * 1024;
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

EFI_STATUS ReceiveHeader(Tcp4pack& tcp, ResponseStart& start) {
  if (!start.bytes) return EFI_OUT_OF_RESOURCES;
  for (size_t filled = 0; filled < start.bytes.size();) {
    size_t count = 0;
    const EFI_STATUS status = tcp.Receive(start.bytes.bytes().subspan(filled), count);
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

EFI_STATUS CheckHeader(std::string_view header, size_t& body_size) {
  DebugPrint("%a%a\n%a", kRule, header, kRule);
  const std::optional<uint64_t> code = GetResponseCode(header);
  DebugPrint("GetResponseCode 2 code = %d\n", code.value_or(0));
  if (code != kStatusOk) return EFI_HTTP_ERROR;
  const std::optional<uint64_t> length = GetContentLength(header);
  // A compressed index would read as one without entries, and the BIOS as up to date.
  if (!length || IsCompressed(header)) return EFI_UNSUPPORTED;
  DebugPrint("MediaDataSize = %ld\n", *length);
  body_size = *length;
  return *length <= kMaxDownloadSize ? EFI_SUCCESS : EFI_BAD_BUFFER_SIZE;
}

// The driver writes straight into the body, so that no byte is copied a second time.
EFI_STATUS ReceiveBody(Tcp4pack& tcp, MutableBytes body, size_t filled) {
  Progress& progress = *g_progress;
  progress.expected = body.size();
  while (filled < body.size()) {
    progress.received = filled;
    size_t count = 0;
    const EFI_STATUS status = tcp.Receive(body.subspan(filled), count);
    if (Failed(status))
      return status == EFI_CONNECTION_FIN ? status : LogFailure(status, "Fail6\n");
    filled += count;
  }
  return EFI_SUCCESS;
}

EFI_STATUS ReceiveResponse(Tcp4pack& tcp, Buffer& body) {
  ResponseStart start;
  size_t size = 0;
  EFI_STATUS status = ReceiveHeader(tcp, start);
  if (!Failed(status)) status = CheckHeader(start.header, size);
  if (Failed(status)) return status;
  body = Buffer::Allocate(size);
  if (body.size() != size) return EFI_OUT_OF_RESOURCES;
  return ReceiveBody(tcp, body.bytes(), CopyBytes(body.bytes(), start.body));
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

EFI_STATUS HTTP_RecieveFile(Tcp4pack& tcp, Buffer& body) {
  DebugPrint("HTTP ReceiveFile1\n");
  body = {};
  const EFI_STATUS status = ReceiveResponse(tcp, body);
  g_progress->expected = 0;
  g_progress->received = 0;
  if (Failed(status)) {
    tcp.Abort();
    body = {};
  }
  DebugPrint("ReceiveFile fin, Status = %r\n", status);
  return status;
}

DownloadProgress EFIAPI GetDownloadProgress() {
  return {g_progress->expected, g_progress->received};
}

EFI_STATUS EFIAPI GET_Idx(HttpClient& client, std::string_view host, std::string_view path) {
  EFI_STATUS status = HTTP_GET(client, host, path);
  DebugPrint("GET_Idx Status = %r\n", status);
  if (Failed(status)) return LogFailure(status, "HTTP_GET cmd fail\n");
  Buffer body;
  status = HTTP_RecieveFile(client.tcp, body);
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
