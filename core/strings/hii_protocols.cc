#include "core/strings/hii_protocols.h"

#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

ModuleState<HiiProtocols> g_hii;

}  // namespace

EFI_STATUS LocateHiiProtocols() {
  HiiProtocols& hii = *g_hii;
  if (hii.routing != nullptr) return EFI_SUCCESS;
  EFI_STATUS status = LocateProtocol(hii.font);
  if (!Failed(status)) status = LocateProtocol(hii.database);
  if (!Failed(status)) status = LocateProtocol(hii.strings);
  if (!Failed(status)) status = LocateProtocol(hii.routing);
  return status;
}

const HiiProtocols& Hii() { return *g_hii; }

}  // namespace orvo
