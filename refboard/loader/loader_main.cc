// The loader. The platform starts it with its consoles up and before its own boot manager acts; it
// adds our volume to the firmware, as if that lay in the same flash part, and takes over the boot.
#include "platform/runtime/image.h"
#include "platform/uefi/dxe_services.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"
#include "refboard/boot/device_selection.h"
#include "refboard/outside/log.h"
#include "refboard/outside/switches.h"

namespace orvo {
namespace refboard {
namespace {

// The log's sink is in the board's driver, which may be the very thing that is missing.
[[noreturn]] void Fail(std::string_view reason) {
  WriteLog(std::string("Halted: ").append(reason).append("\n"));
  Halt(reason);
}

// The platform serves the loader from a file system, which would show as an empty first drive.
void RemoveOwnFileSystem() {
  EFI_HANDLE device = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle())->DeviceHandle;
  if (auto* files = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(device)) {
    Boot().UninstallProtocolInterface(device, &EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, files);
  }
}

void DispatchVolume() {
  Buffer volume = SwitchBytes("volume");
  if (!volume) Fail("the machine offers no firmware volume");
  const auto* services = FindConfigurationTable<EFI_DXE_SERVICES>();
  if (services == nullptr) Fail("the platform has no DXE services");

  const size_t size = volume.size();
  EFI_HANDLE handle = nullptr;
  if (Failed(services->ProcessFirmwareVolume(volume.Release(), size, &handle))) {
    Fail("the platform refuses the firmware volume");
  }
  services->Dispatch();
}

}  // namespace
}  // namespace refboard

// Never returns, or the platform's boot manager would start its own menu.
EFI_STATUS ImageMain() {
  refboard::RemoveOwnFileSystem();
  refboard::DispatchVolume();
  const auto* selection = LocateProtocol<refboard::DeviceSelectionProtocol>();
  if (selection == nullptr) refboard::Fail("the board's driver has not started");
  selection->Enter();
  refboard::WriteLog("board: nothing left to boot\n");
  for (;;) asm volatile("hlt");
}

}  // namespace orvo
