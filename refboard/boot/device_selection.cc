#include "refboard/boot/device_selection.h"

#include "platform/protocols/post_screen.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/boot/boot_options.h"
#include "refboard/boot/bootable_media.h"
#include "refboard/boot/legacy_bios.h"
#include "refboard/boot/programs.h"
#include "refboard/security/lockable_drive.h"

namespace orvo::refboard {
namespace {

void ConnectEveryController() {
  for (const EFI_HANDLE handle : EveryHandle()) {
    Boot().ConnectController(handle, nullptr, nullptr, /*recursive=*/true);
  }
}

void OfferBootDevices() {
  std::vector<LoadOption> offers = MediaOffers();
  const std::vector<LoadOption> legacy = LegacyOffers();
  offers.insert(offers.end(), legacy.begin(), legacy.end());
  RefreshBootOptions(offers);
}

// The setup gives up a fast boot by returning, and makes a full one when it is called again.
void EndPost() {
  const auto* setup = LocateProtocol<PostScreenProtocol>();
  if (setup == nullptr) return;
  DebugPrint("board: end of POST\n");
  DebugPrint("board: full boot after %r\n", setup->HandlePostEnd());
  setup->HandlePostEnd();
}

void EFIAPI Enter() {
  Boot().SetWatchdogTimer(0, 0, 0, nullptr);
  ConnectEveryController();
  DebugPrint("board: devices connected\n");
  AnnounceLockableDrive();
  OfferBootDevices();
  RunRequestedPrograms();
  EndPost();
}

struct DeviceSelection {
  DeviceSelectionProtocol protocol = {Enter};
  PublishedProtocol published;
};

ModuleState<DeviceSelection> g_selection;

}  // namespace

EFI_STATUS StartDeviceSelection() { return g_selection->published.Install(&g_selection->protocol); }

}  // namespace orvo::refboard
