#include "refboard/network/ip4_config.h"

#include <deque>

#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/ip4.h"

namespace orvo::refboard {
namespace {

// The addresses are kept by the platform's newer protocol.
EFI_STATUS EFIAPI Start(EFI_IP4_CONFIG_PROTOCOL*, EFI_EVENT, EFI_EVENT) { return EFI_UNSUPPORTED; }
EFI_STATUS EFIAPI Stop(EFI_IP4_CONFIG_PROTOCOL*) { return EFI_NOT_STARTED; }
EFI_STATUS EFIAPI GetData(EFI_IP4_CONFIG_PROTOCOL*, size_t*, void*) { return EFI_NOT_STARTED; }

struct Markers {
  EFI_IP4_CONFIG_PROTOCOL protocol = {Start, Stop, GetData};
  std::deque<PublishedProtocol> published;
  Event arrival;
};

ModuleState<Markers> g_markers;

void EFIAPI MarkInterfaces(EFI_EVENT, void*) {
  for (const EFI_HANDLE interface : HandlesWith(EFI_IP4_PROTOCOL::kServiceBinding)) {
    if (HandleProtocol<EFI_IP4_CONFIG_PROTOCOL>(interface) != nullptr) continue;
    g_markers->published.emplace_back().Install(&g_markers->protocol, interface);
  }
}

}  // namespace

EFI_STATUS StartIp4Config() {
  MarkInterfaces(nullptr, nullptr);
  return g_markers->arrival.WatchProtocol(EFI_IP4_PROTOCOL::kServiceBinding, MarkInterfaces,
                                          nullptr);
}

}  // namespace orvo::refboard
