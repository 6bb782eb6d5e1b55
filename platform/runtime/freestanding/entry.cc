// Where the firmware enters an image. The link names one of the two entries.
#include <span>

#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/system_table.h"

namespace orvo {
namespace {

using Constructor = void (*)();

}  // namespace

// From the linker script.
extern "C" const Constructor orvo_constructors_begin[];
extern "C" const Constructor orvo_constructors_end[];

extern "C" EFI_STATUS EFIAPI DriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
  BindFirmware(image, system);
  for (const Constructor construct : std::span(orvo_constructors_begin, orvo_constructors_end)) {
    construct();
  }
  const EFI_STATUS status = ImageMain();
  if (Failed(status)) {
    ReleaseModuleStates();
    GiveBackSpareMemory();
  }
  return status;
}

// An application is unloaded whatever it returns.
extern "C" EFI_STATUS EFIAPI ApplicationEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
  const EFI_STATUS status = DriverEntry(image, system);
  ReleaseModuleStates();
  GiveBackSpareMemory();
  return status;
}

}  // namespace orvo
