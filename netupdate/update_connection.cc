#include "netupdate/update_connection.h"

#include "platform/uefi/ip4.h"
#include "resources/settings.h"

namespace orvo {
namespace {

constexpr int kMostDnsRetries = 2;
constexpr EFI_IPv4_ADDRESS kPointToPointMask = {255, 255, 255, 255};

// What a failed fetch says to the user: that the server lacks the file, that the connection
// failed, or that what came cannot be used.
UpdateResult FetchFailure(EFI_STATUS status, UpdateResult not_found) {
  switch (status) {
    case EFI_HTTP_ERROR:
      return not_found;
    case EFI_CRC_ERROR:
      return UpdateResult::kDamagedFile;
    case EFI_UNSUPPORTED:
    case EFI_VOLUME_CORRUPTED:
    case EFI_BAD_BUFFER_SIZE:
      return UpdateResult::kUnusableFile;
    default:
      return UpdateResult::kServerLost;
  }
}

}  // namespace

UpdateServer ChooseUpdateServer(bool under_test) {
  std::string path = "/pub/ORVO/mb/idx";
  path.append(under_test ? "/AM4/private/" : "/Z2/").append(settings::kUpdateIndexName);
  return {under_test ? settings::UpdateUploadHost : settings::UpdateDownloadHost, path + ".idx"};
}

UpdateConnection::Ending UpdateConnection::StartNetworkStack(const LinkChoice& link,
                                                             const UpdateServer& server) {
  Disconnect();
  server_ = server;
  if (Failed(InstallUpdateNetworkProtocols(protocols_))) return UpdateResult::kNoLink;
  const Ending ending = std::visit([this](const auto& chosen) { return Start(chosen); }, link);
  if (ending) Disconnect();
  return ending;
}

UpdateConnection::Ending UpdateConnection::OnEitherInterface(size_t count, const Attempt& attempt) {
  const Ending ending = attempt(0);
  return ending && count == 2 ? attempt(1) : ending;
}

UpdateConnection::Ending UpdateConnection::Start(DhcpLink) {
  std::vector<EFI_HANDLE> devices;
  if (Failed(protocols_.orvocable->DeviceHandle(devices))) return UpdateResult::kNoLink;
  size_t chosen = 0;
  RouteTable lease;
  const Ending ending = OnEitherInterface(devices.size(), [&](size_t interface) -> Ending {
    chosen = interface;
    if (Failed(protocols_.orvocable->Start(devices[chosen], lease))) return UpdateResult::kNoLink;
    return std::nullopt;
  });
  if (ending) return ending;
  on_cable_ = true;
  return ReachServer(chosen, lease, settings::FallbackDnsServer);
}

UpdateConnection::Ending UpdateConnection::Start(const PPPOEConfigData& account) {
  std::vector<EFI_HANDLE> devices;
  if (Failed(protocols_.orvopppoe->DeviceHandle(devices))) return UpdateResult::kNoLink;
  size_t chosen = 0;
  EFI_IPv4_ADDRESS dns_server = {};
  const Ending ending = OnEitherInterface(devices.size(), [&](size_t interface) {
    chosen = interface;
    return Dial(devices[chosen], account, devices.size() != 2, dns_server);
  });
  if (ending) return ending;
  if (dns_server == kNoIpv4Address) dns_server = settings::FallbackDnsServer;
  return ReachServer(chosen, {Addresses().gPppoeLocalAddress, kPointToPointMask, {}}, dns_server);
}

UpdateConnection::Ending UpdateConnection::Start(const FixedAddresses& addresses) {
  const size_t count = HandlesWith<EFI_IP4_CONFIG_PROTOCOL>().size();
  const RouteTable routes = {
      addresses.address, addresses.subnet_mask, {{.gateway = addresses.gateway}}};
  const auto attempt = [&](size_t interface) {
    return ReachServer(interface, routes, addresses.dns_server);
  };
  // Such a link has no stage of its own to fail in: only the server can show that it works.
  if (count == 0 || OnEitherInterface(count, attempt)) return UpdateResult::kNoLink;
  return std::nullopt;
}

UpdateConnection::Ending UpdateConnection::Dial(EFI_HANDLE device, const PPPOEConfigData& account,
                                                bool only_interface, EFI_IPv4_ADDRESS& dns_server) {
  const PppoeProtocol& pppoe = *protocols_.orvopppoe;
  if (Failed(pppoe.PPPOEInit(device, pppoe_, account))) return UpdateResult::kNoLink;
  if (Failed(pppoe.Discovery(*pppoe_))) {
    return only_interface ? UpdateResult::kNoLink : UpdateResult::kNoServer;
  }
  if (Failed(pppoe.Session(*pppoe_, Addresses().gPppoeLocalAddress, dns_server))) {
    return UpdateResult::kNoServer;
  }
  return std::nullopt;
}

UpdateConnection::Ending UpdateConnection::ReachServer(size_t interface, const RouteTable& routes,
                                                       EFI_IPv4_ADDRESS dns_server) {
  EFI_STATUS status = ResolveServer(interface, routes, dns_server);
  if (!Failed(status)) status = ConnectServer(interface, routes);
  if (Failed(status)) return UpdateResult::kNoServer;
  return std::nullopt;
}

EFI_STATUS UpdateConnection::ResolveServer(size_t interface, const RouteTable& routes,
                                           EFI_IPv4_ADDRESS dns_server) {
  const DnsProtocol& dns = *protocols_.orvodns;
  std::vector<EFI_HANDLE> devices;
  if (Failed(dns.DNSDeviceHandle(devices)) || interface >= devices.size()) return EFI_NOT_FOUND;
  Addresses().gStationAddress = routes.station_address;
  EFI_STATUS status = EFI_TIMEOUT;
  for (int retries = 0; status == EFI_TIMEOUT && retries <= kMostDnsRetries; ++retries) {
    Addresses().gDnsServerAddress = retries == 0 ? dns_server : settings::FallbackDnsServer;
    std::unique_ptr<DnsClient> client;
    status = dns.DNSInit(client, routes.subnet_mask);
    if (!Failed(status)) status = dns.DNSConnect(devices[interface], &routes, *client);
    if (!Failed(status)) status = dns.GetIPbyName(*client, server_.host);
  }
  return status;
}

EFI_STATUS UpdateConnection::ConnectServer(size_t interface, const RouteTable& routes) {
  const HttpProtocol& http = *protocols_.orvohttp;
  std::vector<EFI_HANDLE> devices;
  if (Failed(http.DeviceHandle(devices)) || interface >= devices.size()) return EFI_NOT_FOUND;
  std::unique_ptr<HttpClient> client;
  EFI_STATUS status = http.HTTPInit(client, routes.station_address, routes.subnet_mask);
  if (!Failed(status)) status = http.HTTPConnect(devices[interface], &routes, *client);
  if (!Failed(status)) http_ = std::move(client);
  return status;
}

UpdateConnection::Ending UpdateConnection::FindNewerImage(uint64_t running_version) {
  download_path_.clear();
  if (!connected()) return Fail(UpdateResult::kNoIndex);
  const EFI_STATUS status = protocols_.orvohttp->GET_Idx(*http_, server_.host, server_.index_path);
  // An index that cannot be read is as good as none.
  if (Failed(status)) {
    const UpdateResult result = FetchFailure(status, UpdateResult::kNoIndex);
    return Fail(result == UpdateResult::kServerLost ? result : UpdateResult::kNoIndex);
  }
  offer_ = http_->index.summary();
  if (offer_.Version <= running_version) return UpdateResult::kUpToDate;
  const std::optional<std::string> path = DownloadPathOf(offer_);
  if (!path) return Fail(UpdateResult::kNoIndex);
  download_path_ = *path;
  return std::nullopt;
}

UpdateConnection::Ending UpdateConnection::DownloadImage() {
  image_ = {};
  if (!connected()) return Fail(UpdateResult::kNoFile);
  const EFI_STATUS status = protocols_.orvodownload->Download_File(
      *http_, server_.host, download_path_, {.unzip = true}, image_);
  if (Failed(status)) return Fail(FetchFailure(status, UpdateResult::kNoFile));
  return std::nullopt;
}

bool UpdateConnection::CopyImageToUsbDrives() const {
  if (!connected()) return true;
  const EFI_STATUS status = CopyDownloadToUSB(*http_);
  return !Failed(status) || status == EFI_NOT_FOUND;
}

void UpdateConnection::Disconnect() {
  image_ = {};
  http_.reset();  // First, so that its last segment still travels inside the PPPoE session.
  if (std::exchange(on_cable_, false)) protocols_.orvocable->Stop();
  if (pppoe_) protocols_.orvopppoe->Stop(pppoe_.get());
  pppoe_.reset();
}

DownloadProgress UpdateConnection::progress() const {
  return connected() ? protocols_.orvodownload->GetDownloadProgress() : DownloadProgress{};
}

UpdateResult UpdateConnection::Fail(UpdateResult result) {
  Disconnect();
  return result;
}

}  // namespace orvo
