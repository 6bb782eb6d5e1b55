// GET requests over one kept connection to the update server.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "netupdate/files/update_index.h"
#include "netupdate/transport/tcp_session.h"
#include "platform/uefi/pages.h"
#include "platform/uefi/pool.h"

namespace orvo {

// No firmware comes near this, packed or unpacked.
inline constexpr size_t kMaxDownloadSize = size_t{128} << 20;

struct HttpClient {
  Tcp4pack tcp;

  // Where the connection goes, so that it can be opened again, and what it has carried.
  EFI_HANDLE device = nullptr;
  std::optional<RouteTable> routes;
  int replies = 0;

  UpdateIndex index = {};

  // The last download, and the first entry of that archive.
  PageBlock archive = {};
  Buffer image = {};
};

struct DownloadProgress {
  uint64_t expected = 0;
  uint64_t received = 0;
};

EFI_STATUS EFIAPI HTTPInit(std::unique_ptr<HttpClient>& client, EFI_IPv4_ADDRESS station,
                           EFI_IPv4_ADDRESS subnet_mask);

// Connects to gRemoteAddress. `routes` may be null.
EFI_STATUS EFIAPI HTTPConnect(EFI_HANDLE device, const RouteTable* routes, HttpClient& client);
EFI_STATUS EFIAPI HTTPDisconnect(HttpClient& client);

EFI_STATUS HTTP_GET(HttpClient& client, std::string_view host, std::string_view path);

// Reads a response with status 200 whose body ends where its length or its chunks say, and undoes
// its coding. Any failure ends the connection, whose next bytes would not be the start of a
// response, and so does a server that says that it will close it.
EFI_STATUS HTTP_RecieveFile(Tcp4pack& tcp, PageBlock& body);

// One request and its response, over the connection while the server keeps it open, else over a
// new one. A server that ended it while it was idle shows only when nothing comes back: the
// request then goes once more, over a new connection.
EFI_STATUS FetchFile(HttpClient& client, std::string_view host, std::string_view path,
                     PageBlock& body);

// Zeros unless a body is being received. A notify function may ask.
DownloadProgress EFIAPI GetDownloadProgress();

// Fetches the update index into the client.
EFI_STATUS EFIAPI GET_Idx(HttpClient& client, std::string_view host, std::string_view path);

}  // namespace orvo
