// The steps that every use of a firmware network protocol begins with.
#pragma once

#include <vector>

#include "netupdate/failure_log.h"
#include "netupdate/transport/addresses.h"
#include "platform/uefi/network.h"

namespace orvo {

// The interfaces that offer the protocol.
template <typename Protocol>
EFI_STATUS ListDevices(std::vector<EFI_HANDLE>& devices, std::string_view failure) {
  devices = HandlesWith(Protocol::kServiceBinding);
  return LogFailure(devices.empty() ? EFI_NOT_FOUND : EFI_SUCCESS, failure);
}

// What the log says when a step fails.
struct InstanceFailures {
  std::string_view locate;
  std::string_view create;
  std::string_view open;
};

template <typename Protocol>
EFI_STATUS CreateInstance(ServiceChild<Protocol>& child, EFI_HANDLE device,
                          const InstanceFailures& failures) {
  EFI_STATUS status = LogFailure(child.Locate(device), failures.locate);
  if (!Failed(status)) status = LogFailure(child.Create(), failures.create);
  if (!Failed(status)) status = LogFailure(child.Open(), failures.open);
  return status;
}

// Installs the routes that have a gateway, up to the first that is refused.
template <typename Protocol>
EFI_STATUS AddRoutes(Protocol* instance, const RouteTable& routes) {
  DebugPrint("RouteTableSize=%x\n", routes.entries.size());
  for (size_t i = 0; i < routes.entries.size(); ++i) {
    const RouteEntry& route = routes.entries[i];
    if (route.gateway == kNoIpv4Address) continue;
    DebugPrint("SubnetAddress[%x]=%a\n", i, DottedText(route.subnet));
    DebugPrint("SubnetMask[%x]=%a\n", i, DottedText(route.mask));
    DebugPrint("GatewayAddress[%x]=%a\n", i, DottedText(route.gateway));
    const EFI_STATUS status =
        instance->Routes(instance, /*remove=*/false, &route.subnet, &route.mask, &route.gateway);
    if (Failed(status)) return status;
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
