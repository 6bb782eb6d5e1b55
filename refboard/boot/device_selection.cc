#include "refboard/boot/device_selection.h"

#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/boot/programs.h"

namespace orvo::refboard {
namespace {

void ConnectEveryController() {
  for (const EFI_HANDLE handle : EveryHandle()) {
    Boot().ConnectController(handle, nullptr, nullptr, /*recursive=*/true);
  }
}

void EFIAPI Enter() {
  Boot().SetWatchdogTimer(0, 0, 0, nullptr);
  ConnectEveryController();
  DebugPrint("board: devices connected\n");
  RunRequestedPrograms();
}

struct DeviceSelection {
  DeviceSelectionProtocol protocol = {Enter};
  PublishedProtocol published;
};

ModuleState<DeviceSelection> g_selection;

}  // namespace

EFI_STATUS StartDeviceSelection() { return g_selection->published.Install(&g_selection->protocol); }

}  // namespace orvo::refboard
