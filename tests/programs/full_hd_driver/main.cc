// Leaves every graphics adapter that has a mode of 1920 x 1080 with that mode alone.

#include "platform/runtime/image.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

using Screen = EFI_GRAPHICS_OUTPUT_PROTOCOL;
using ModeInformation = EFI_GRAPHICS_OUTPUT_MODE_INFORMATION;

EFI_STATUS EFIAPI QueryMode(Screen* screen, uint32_t mode, size_t* size, ModeInformation** info) {
  if (mode != 0) return EFI_INVALID_PARAMETER;
  *size = sizeof(ModeInformation);
  // The caller of QueryMode frees the information, so each call hands out a new copy from the
  // pool.
  const EFI_STATUS status =
      Boot().AllocatePool(EfiBootServicesData, *size, reinterpret_cast<void**>(info));
  if (!Failed(status)) **info = *screen->Mode->Info;
  return status;
}

// Mode 0 is already on the screen when this function is put in place, so there is nothing to
// switch.
EFI_STATUS EFIAPI SetMode(Screen*, uint32_t mode) {
  return mode == 0 ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

bool IsFullHd(Screen& screen, uint32_t mode) {
  size_t size = 0;
  ModeInformation* found = nullptr;
  if (Failed(screen.QueryMode(&screen, mode, &size, &found))) return false;
  const PoolPtr<ModeInformation> info(found);
  return info->HorizontalResolution == 1920 && info->VerticalResolution == 1080;
}

void KeepFullHdOnly(Screen& screen) {
  for (uint32_t mode = 0; mode < screen.Mode->MaxMode; ++mode) {
    // The adapter's own SetMode must run before it is replaced. It makes Mode->Info describe 1920
    // x 1080, which the new QueryMode copies.
    if (!IsFullHd(screen, mode) || Failed(screen.SetMode(&screen, mode))) continue;
    screen.QueryMode = QueryMode;
    screen.SetMode = SetMode;
    // This also ends the loop: after a match at mode 5, the next test is 6 < 1. An adapter without
    // a match keeps all its modes.
    screen.Mode->MaxMode = 1;
    screen.Mode->Mode = 0;
  }
}

}  // namespace

EFI_STATUS ImageMain() {
  for (const EFI_HANDLE handle : HandlesWith<Screen>()) {
    KeepFullHdOnly(*HandleProtocol<Screen>(handle));
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
