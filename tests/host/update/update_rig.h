// A platform with a flash driver, and an update file whose own driver the fake firmware can start.
#pragma once

#include "platform/uefi/protocol.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/update_images.h"

namespace orvo::test {

struct UpdateRig {
  explicit UpdateRig(EFI_STATUS load_verdict = EFI_SUCCESS) {
    Firmware().images.AddDriver(
        program, [this] { return StartDriver(); }, load_verdict);
    resident_protocol.Install(&resident.protocol, Firmware().images.driver_handle());
  }

  EFI_STATUS StartDriver() {
    ++starts;
    found_resident = LocateProtocol<FlashProtocol>() != nullptr;
    if (installs) Firmware().protocols.Provide(&carried.protocol);
    return start_status;
  }

  bool IsAsAtFirst() const {
    return HandlesWith<FlashProtocol>().size() == 1 &&
           HandleProtocol<FlashProtocol>(resident_protocol.handle()) == &resident.protocol &&
           Firmware().images.loaded_count() == 0;
  }

  const Bytes program = {'M', 'Z', 1};
  const Bytes file = UpdateFile(program);
  FakeFlash<FlashKind::kResident> resident;
  FakeFlash<FlashKind::kCarried> carried;
  PublishedProtocol resident_protocol;

  // How the carried driver starts, and what it met.
  bool installs = true;
  EFI_STATUS start_status = EFI_SUCCESS;
  int starts = 0;
  bool found_resident = false;
};

}  // namespace orvo::test
