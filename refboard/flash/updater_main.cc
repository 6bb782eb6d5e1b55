// The flash driver that an update image carries.
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"
#include "refboard/flash/flash_driver.h"

namespace orvo {
namespace {

// Releases the module's states before the spare memory is given back.
EFI_STATUS EFIAPI Unload(EFI_HANDLE) {
  DebugPrint("updater: unloading\n");
  ReleaseModuleStates();
  GiveBackSpareMemory();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ImageMain() {
  DebugPrint("updater: starting\n");
  // UnloadImage refuses a started driver whose Unload is null. The protocol is used unchecked, as
  // the firmware puts it on the handle of each image it loads.
  HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle())->Unload = Unload;
  return refboard::StartFlashDriver();
}

}  // namespace orvo
