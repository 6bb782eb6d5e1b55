// The way to the update server, without a user interface: brings up the link that the user chose,
// finds the server, and fetches the index and the newest image.
//
//   UpdateConnection connection;
//   if (auto end = connection.StartNetworkStack(DhcpLink{}, server)) return Show(*end);
//   if (auto end = connection.FindNewerImage(running_version)) return Show(*end);
//   if (auto end = connection.DownloadImage()) return Show(*end);
//   Flash(connection.image());
//
// Each step blocks for a bounded time and must be called below TPL_CALLBACK. It gives nothing when
// the update can go on, and has already taken the link down when it gives a failure.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "netupdate/protocols.h"

namespace orvo {

struct DhcpLink {};

struct FixedAddresses {
  EFI_IPv4_ADDRESS address;
  EFI_IPv4_ADDRESS subnet_mask;
  EFI_IPv4_ADDRESS gateway;
  EFI_IPv4_ADDRESS dns_server;
};

using LinkChoice = std::variant<DhcpLink, PPPOEConfigData, FixedAddresses>;

struct UpdateServer {
  std::string_view host;
  std::string index_path;
};

// The server with the images under test, or the public one.
UpdateServer ChooseUpdateServer(bool under_test);

// Why an update ends before it has an image.
enum class UpdateResult {
  kNoLink = 0,
  kNoServer = 1,
  kNoIndex = 2,  // The server has no such file, or sent nothing that could be read.
  kNoFile = 3,
  kUpToDate = 4,      // No failure: the link stays up.
  kServerLost = 5,    // The connection failed while a file came.
  kDamagedFile = 6,   // The archive came, and its checksum does not match.
  kUnusableFile = 7,  // The archive came, or a body that could not be decoded.
};

class UpdateConnection {
 public:
  using Ending = std::optional<UpdateResult>;

  ~UpdateConnection() { Disconnect(); }

  // Of exactly two interfaces, the second is tried when the first fails.
  Ending StartNetworkStack(const LinkChoice& link, const UpdateServer& server);

  // Fetches the index, whose newest entry is then the offer. May be repeated while connected.
  Ending FindNewerImage(uint64_t running_version);

  // Fetches and unpacks the offer. Nothing has checked yet that it is a firmware, or whose.
  Ending DownloadImage();

  // Leaves a copy of the image on every USB drive, once it has passed its checks. False when a
  // drive was there and has not taken it.
  bool CopyImageToUsbDrives() const;

  void Disconnect();

  bool connected() const { return http_ != nullptr; }
  const UpdateIndexEntry& offer() const { return offer_; }

  // Valid until the next download, or until the link goes down.
  ByteView image() const { return image_; }

  // For a timer's notify function during DownloadImage.
  DownloadProgress progress() const;

 private:
  using Attempt = std::function<Ending(size_t interface)>;

  static Ending OnEitherInterface(size_t count, const Attempt& attempt);

  Ending Start(DhcpLink link);
  Ending Start(const PPPOEConfigData& account);
  Ending Start(const FixedAddresses& addresses);
  Ending Dial(EFI_HANDLE device, const PPPOEConfigData& account, bool only_interface,
              EFI_IPv4_ADDRESS& dns_server);
  Ending ReachServer(size_t interface, const RouteTable& routes, EFI_IPv4_ADDRESS dns_server);
  EFI_STATUS ResolveServer(size_t interface, const RouteTable& routes, EFI_IPv4_ADDRESS dns_server);
  EFI_STATUS ConnectServer(size_t interface, const RouteTable& routes);
  UpdateResult Fail(UpdateResult result);

  UpdateNetworkProtocols protocols_;
  UpdateServer server_;
  bool on_cable_ = false;
  std::unique_ptr<PPPOEService> pppoe_;
  std::unique_ptr<HttpClient> http_;
  UpdateIndexEntry offer_;
  std::string download_path_;
  ByteView image_;
};

}  // namespace orvo
