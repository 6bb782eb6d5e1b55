#include "netupdate/protocols.h"

#include "netupdate/transport/instance.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/dhcp4.h"

namespace orvo {
namespace {

EFI_STATUS EFIAPI ListDhcpDevices(std::vector<EFI_HANDLE>& devices) {
  return ListDevices<EFI_DHCP4_PROTOCOL>(devices,
                                         "Locate Handle Buffer support Ip4 Config2 = %r\n");
}

EFI_STATUS EFIAPI ListFrameDevices(std::vector<EFI_HANDLE>& devices) {
  return ListDevices<EFI_MANAGED_NETWORK_PROTOCOL>(devices, "Error: Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI ListUdpDevices(std::vector<EFI_HANDLE>& devices) {
  return ListDevices<EFI_UDP4_PROTOCOL>(devices, "DNS : Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI ListTcpDevices(std::vector<EFI_HANDLE>& devices) {
  return ListDevices<EFI_TCP4_PROTOCOL>(devices, "Locate Handle Buffer = %r\n");
}

// The lease is left to run out.
EFI_STATUS EFIAPI StopCable() { return EFI_SUCCESS; }

EFI_STATUS EFIAPI InitPppoe(EFI_HANDLE controller, std::unique_ptr<PPPOEService>& service,
                            const PPPOEConfigData& config) {
  service.reset(new (std::nothrow) PPPOEService);
  if (!service) return LogFailure(EFI_OUT_OF_RESOURCES, "EFI OUT OF RESOURCES\n");
  const EFI_STATUS status = service->PPPOEInit(controller, config);
  if (Failed(status)) service.reset();
  return status;
}

EFI_STATUS EFIAPI RunDiscovery(PPPOEService& service) { return service.Discovery(); }

EFI_STATUS EFIAPI RunSession(PPPOEService& service, EFI_IPv4_ADDRESS& address,
                             EFI_IPv4_ADDRESS& dns_server) {
  return service.Session(address, dns_server);
}

EFI_STATUS EFIAPI StopPppoe(PPPOEService* service) {
  if (service != nullptr) service->PPPOE_Stop();
  return EFI_SUCCESS;
}

template <typename Protocol>
struct Published {
  // On the handle, or on a new one that it then names.
  EFI_STATUS Offer(EFI_HANDLE& handle, Protocol*& interface) {
    const EFI_STATUS status = published ? EFI_SUCCESS : published.Install(&record, handle);
    if (Failed(status)) return status;
    handle = published.handle();
    return HandleProtocol(handle, interface);
  }

  Protocol record;
  PublishedProtocol published = {};
};

struct Records {
  Published<DnsProtocol> dns{{ListUdpDevices, DNSInit, DNSConnect, GetIPbyName, GetIdxIPbyName}};
  Published<HttpProtocol> http{
      {ListTcpDevices, StrToIp4, HTTPInit, HTTPConnect, GET_Idx, HTTPDisconnect, DownloadFileName}};
  Published<PppoeProtocol> pppoe{
      {ListFrameDevices, InitPppoe, RunDiscovery, RunSession, StopPppoe}};
  Published<CableProtocol> cable{{ListDhcpDevices, Cable_Init, StopCable}};
  Published<DownloadProtocol> download{{Download_File, GetDownloadProgress}};
};

ModuleState<Records> g_records;

}  // namespace

EFI_STATUS InstallUpdateNetworkProtocols(UpdateNetworkProtocols& protocols) {
  Records& records = *g_records;
  EFI_HANDLE handle = nullptr;
  EFI_STATUS status = records.dns.Offer(handle, protocols.orvodns);
  if (!Failed(status)) status = records.http.Offer(handle, protocols.orvohttp);
  if (!Failed(status)) status = records.pppoe.Offer(handle, protocols.orvopppoe);
  if (!Failed(status)) status = records.cable.Offer(handle, protocols.orvocable);
  if (!Failed(status)) status = records.download.Offer(handle, protocols.orvodownload);
  return status;
}

}  // namespace orvo
