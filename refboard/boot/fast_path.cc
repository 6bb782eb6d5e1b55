#include "refboard/boot/fast_path.h"

#include "platform/protocols/boot_flow.h"
#include "platform/protocols/fast_path_boot.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/boot_image.h"
#include "platform/uefi/protocol.h"
#include "refboard/boot/bootable_media.h"

namespace orvo::refboard {
namespace {

EFI_STATUS EFIAPI Launch() {
  DebugPrint("board: fast path boot\n");
  const std::vector<EFI_HANDLE> volumes = BootableVolumes();
  if (volumes.empty()) return EFI_NOT_FOUND;
  EFI_HANDLE image = nullptr;
  const EFI_STATUS status = LoadRemovableMediaImage(volumes.front(), image);
  return Failed(status) ? status : Boot().StartImage(image, nullptr, nullptr);
}

struct FastPath {
  FastPathBootProtocol protocol{Launch};
  PublishedProtocol published;
};

ModuleState<FastPath> g_fast_path;

}  // namespace

EFI_STATUS StartFastPathBoot() {
  WriteBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
  return g_fast_path->published.Install(&g_fast_path->protocol);
}

}  // namespace orvo::refboard
