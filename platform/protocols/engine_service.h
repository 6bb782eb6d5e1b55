// Published by the setup driver, for platform drivers that run during POST.
#pragma once

#include "platform/protocols/boot_flow.h"

namespace orvo {

struct EngineServiceProtocol {
  static constexpr EFI_GUID kGuid = Guid("42544F90-B0C2-42F2-884D-2769AE6599C5");

  // Polls the POST keys now. EFI_NOT_READY when they ask neither for setup nor for a boot flow.
  EFI_STATUS(EFIAPI* CheckKeys)(uint8_t* setup_requested, BootFlow* flow);
  // Ends the periodic poll, for a driver that reads the keyboard itself.
  void(EFIAPI* StopTimer)();
  void(EFIAPI* ListDrives)();
};

}  // namespace orvo
