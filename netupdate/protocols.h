// The network client as the application sees it: five protocols on one handle.
#pragma once

#include <memory>
#include <vector>

#include "netupdate/cable.h"
#include "netupdate/dns/dns_client.h"
#include "netupdate/http/download.h"
#include "netupdate/pppoe/pppoe_service.h"

namespace orvo {

// Lists the interfaces that have what a protocol needs, or fails when there is none.
using ListInterfaces = EFI_STATUS(EFIAPI*)(std::vector<EFI_HANDLE>& devices);

struct CableProtocol {
  static constexpr EFI_GUID kGuid = Guid("AD5308BB-8507-4A42-A917-45370EDBCFFB");

  ListInterfaces DeviceHandle;
  decltype(&Cable_Init) Start;
  EFI_STATUS(EFIAPI* Stop)();
};

struct PppoeProtocol {
  static constexpr EFI_GUID kGuid = Guid("22F737C9-F55B-4DAF-AC4E-D75EB60FE65A");

  ListInterfaces DeviceHandle;

  // Stops the service that was held, and leaves none after a failure.
  EFI_STATUS(EFIAPI* PPPOEInit)
  (EFI_HANDLE controller, std::unique_ptr<PPPOEService>& service, const PPPOEConfigData& config);
  EFI_STATUS(EFIAPI* Discovery)(PPPOEService& service);
  EFI_STATUS(EFIAPI* Session)
  (PPPOEService& service, EFI_IPv4_ADDRESS& address, EFI_IPv4_ADDRESS& dns_server);

  // The service may be null.
  EFI_STATUS(EFIAPI* Stop)(PPPOEService* service);
};

struct DnsProtocol {
  static constexpr EFI_GUID kGuid = Guid("523E5D4F-0EEA-44E3-9513-D15B92D20F96");

  ListInterfaces DNSDeviceHandle;
  decltype(&orvo::DNSInit) DNSInit;
  decltype(&orvo::DNSConnect) DNSConnect;
  decltype(&orvo::GetIPbyName) GetIPbyName;
  decltype(&orvo::GetIdxIPbyName) GetIdxIPbyName;
};

struct HttpProtocol {
  static constexpr EFI_GUID kGuid = Guid("91B026B9-6411-4E82-8426-3AB17C27FC56");

  ListInterfaces DeviceHandle;
  decltype(&orvo::StrToIp4) StrToIp4;
  decltype(&orvo::HTTPInit) HTTPInit;
  decltype(&orvo::HTTPConnect) HTTPConnect;
  decltype(&orvo::GET_Idx) GET_Idx;
  decltype(&orvo::HTTPDisconnect) HTTPDisconnect;
  decltype(&orvo::DownloadFileName) DownloadFileName;
};

struct DownloadProtocol {
  static constexpr EFI_GUID kGuid = Guid("F43B7AC1-F230-4037-B208-095D64858CB6");

  decltype(&orvo::Download_File) Download_File;
  decltype(&orvo::GetDownloadProgress) GetDownloadProgress;
};

struct UpdateNetworkProtocols {
  CableProtocol* orvocable = nullptr;
  PppoeProtocol* orvopppoe = nullptr;
  DnsProtocol* orvodns = nullptr;
  HttpProtocol* orvohttp = nullptr;
  DownloadProtocol* orvodownload = nullptr;
};

// Installs them the first time, and gives their interfaces each time.
EFI_STATUS InstallUpdateNetworkProtocols(UpdateNetworkProtocols& protocols);

}  // namespace orvo
