// One boot of a whole machine on the host: the driver from POST on, the reference board's simulated
// parts, boot options, another driver's forms and a USB drive. Only its NVRAM outlasts it.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/uefi/byte_writer.h"
#include "tests/support/boot_devices.h"
#include "tests/support/fake_drive.h"
#include "tests/support/forms/sample_driver.h"
#include "tests/support/setup_rig.h"

namespace orvo::test {

using Nvram = std::vector<StoredVariable>;

// A number from the environment, by which a short run is made a long one.
size_t Knob(const char* name, size_t when_unset);

// The rig needs a firmware before it is made, and until it has gone.
struct FirmwareOwner {
  ~FirmwareOwner();

  FakeFirmware firmware;
};

class WholeMachine : public FirmwareOwner, public SetupRig, public FakePart<WholeMachine> {
 public:
  // Without an NVRAM it is a new machine. Its variables may be changed until it is powered on.
  explicit WholeMachine(const Nvram& nvram = {});
  ~WholeMachine() override;

  // Returns once the setup is there or an operating system, or when POST has waited for a while.
  void PowerOn(bool press_del);
  // Makes it a flash-update boot in which the platform hands over no capsule.
  void MakeUpdateBoot();

  Nvram nvram() const;
  bool IsInSetup() const;

  // Presses ESC, and agrees to leave the BIOS update and profile pages, until one of the two modes
  // is on top. False when that never comes.
  bool BackOut();

  // Opens every form, the start page, every page that a hot key leads to and those of the Tools
  // tab, and ends in the mode that it began in.
  void Tour();

  // Frees what the fake firmware has noted and the screenshots, so that the rest can be measured.
  void DropRecords();

  // The first option that was started. It takes the machine over unless `os_returns`.
  std::optional<uint16_t> booted;
  bool os_returns = false;

  // Each variable that was asked for, with no value; and the last that was refused its write.
  std::vector<StoredVariable> asked_for;
  std::u16string refused;

 private:
  EFI_STATUS GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes,
                         size_t* size, void* data);
  EFI_STATUS SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                         size_t size, const void* data);
  EFI_STATUS RunOs(uint16_t number);
  // The BIOS update, as far into one from the Internet as a machine without a network goes, and
  // the profile page.
  void TourTools();

  const EFI_RUNTIME_SERVICES store_ = firmware.runtime;
  ByteWriter hobs_;
  FakeLegacyBios legacy_bios_{{BBS_HARDDISK, BBS_HARDDISK}};
  FakeDrive stick_{kPciNode, kUsbNode};
  SampleDriver sample_;
};

}  // namespace orvo::test
