// The board's modules that want a word at fixed moments of POST, setup and boot, and the variables
// that go with those moments.
#pragma once

#include "platform/protocols/setup_variable.h"

namespace orvo {

// An event group, signalled whenever the POST screen is up and keys can be read.
inline constexpr EFI_GUID CONSOLE_READY_GROUP_GUID = Guid("1BB13967-8B24-411B-9828-18D285A9CC4D");

// A module that needs a reset asks here; the setup carries it out when the logo is up.
struct ResetRequestProtocol {
  static constexpr EFI_GUID kGuid = Guid("6CECD5BB-28B5-479A-9532-699B9A0912DE");

  uint8_t requested;
  uint8_t reset_type;
};

struct PostKeyNotifyProtocol {
  static constexpr EFI_GUID kGuid = Guid("C7D5F90C-142D-4378-9CEA-50999C883913");

  void* other;
  EFI_STATUS(EFIAPI* KeysChecked)(PostKeyNotifyProtocol*, uint64_t reserved);
};

struct EfiBootNotifyProtocol {
  static constexpr EFI_GUID kGuid = Guid("A33319B5-8EE1-45E0-8C9F-809F5B0902CC");

  EFI_STATUS(EFIAPI* BeforeBoot)();
  EFI_STATUS(EFIAPI* AfterBoot)();
};

// Lets the board have a boot manager of a fixed disk run before the option that is being booted.
struct OsBootManagerPolicyProtocol {
  static constexpr EFI_GUID kGuid = Guid("473A2909-ED0E-4A61-8792-DC3383C8C01A");

  struct Record {
    uint8_t enabled;  // Only the value 1 counts.
    uint8_t other;
    std::array<char16_t, 64> folder;  // Under \EFI; terminated.
  };

  void* other;
  EFI_STATUS(EFIAPI* SetupEntered)();
  bool(EFIAPI* IsLaunchWanted)();
  EFI_STATUS(EFIAPI* GetRecord)(Record* record);
};

// Hands out room below 1 MiB, where older systems search for the firmware's tables.
struct LegacyRegionProtocol {
  static constexpr EFI_GUID kGuid = Guid("01FA319E-C36C-4F19-9D9D-D0290DBEE928");

  void* other;
  EFI_STATUS(EFIAPI* Copy)
  (const void* data, size_t alignment, size_t size, EFI_PHYSICAL_ADDRESS* address);
};

// Exists once the legacy region takes no more.
inline constexpr VariableName kLegacyRegionClosed{u"Exitflag", LegacyRegionProtocol::kGuid};

// 32 bits: how often the settings were saved.
inline constexpr EFI_GUID SET_UPDATE_COUNT_GUID = Guid("81C76078-BFDE-4368-9790-570914C01A65");
inline constexpr VariableName kSetupUpdateCount{u"SetUpdateCountVar", SET_UPDATE_COUNT_GUID};

// The board makes these two when its graphics card has no UEFI driver.
inline constexpr VariableName kVgaNotFoundFlag{u"VgaNotFoundFlag", SETUP_VARIABLE_GUID};
inline constexpr VariableName kForceCsmEnable{u"ForceCsmEnable", SETUP_VARIABLE_GUID};

inline constexpr EFI_GUID CPU_SETUP_GUID = Guid("3A997502-647A-4C82-998E-52EF9486A247");

}  // namespace orvo
