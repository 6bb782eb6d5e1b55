#include "core/engine/engine_service.h"

#include "core/drives/drive_list.h"
#include "core/engine/engine_state.h"
#include "core/post/post_keys.h"
#include "platform/protocols/engine_service.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

EFI_STATUS EFIAPI EngineProtocolCheckKeys(uint8_t* setup_requested, BootFlow* flow) {
  if (setup_requested == nullptr || flow == nullptr) return EFI_INVALID_PARAMETER;
  HookCheckPostKeys();
  *setup_requested = Engine().EnterSetupRequested;
  *flow = Engine().BootFlowValue;
  return IsPostRequestPending() ? EFI_SUCCESS : EFI_NOT_READY;
}

void EFIAPI EngineProtocolStopTimer() { CloseEventAndClear(Engine().PostKeyTimer); }

struct EngineService {
  EngineServiceProtocol protocol{EngineProtocolCheckKeys, EngineProtocolStopTimer,
                                 EngineProtocolListDrives};
  PublishedProtocol published;
};

ModuleState<EngineService> g_service;

}  // namespace

EFI_STATUS InstallEngineProtocol() {
  g_service->published.Install(&g_service->protocol);
  return LocateProtocol(Engine().BootPolicy);
}

}  // namespace orvo
