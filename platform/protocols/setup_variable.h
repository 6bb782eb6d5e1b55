// The `Setup` variable: the settings that the driver and the board firmware both act on.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

inline constexpr EFI_GUID SETUP_VARIABLE_GUID = Guid("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9");
// The board's own formset, from which the setup data was made.
inline constexpr EFI_GUID MAIN_SETUP_FORMSET_GUID = Guid("7B59104A-C00D-4158-87FF-F04D6396A915");

inline constexpr VariableName kSetupVariable{u"Setup", SETUP_VARIABLE_GUID};

// Which USB devices a fast boot starts.
enum class FastBootUsb : uint8_t { kNone = 0, kAll = 1, kInputOnly = 2 };

enum class SataMode : uint8_t { kAhci = 0, kRaid = 1 };

// The compatibility support module. Only a request can be automatic.
enum class CsmMode : uint8_t { kAuto = 0, kEnabled = 1, kDisabled = 2 };

enum class CsmBootDevices : uint8_t { kUefiAndLegacy = 0, kLegacyOnly = 1, kUefiOnly = 2 };

// Which of a device's option ROMs runs.
enum class OptionRomPolicy : uint8_t { kIgnore = 0, kLegacyVideo = 2, kLegacy = 5, kUefi = 6 };

enum class PerformanceMode : uint8_t { kPowerSaving, kNormal, kOptimal, kCustomized };

// In place of a number of seconds: the POST report stays until Esc is pressed.
inline constexpr uint8_t kPostReportUntilEsc = 11;

// SHA-1, SHA-256, SHA-384, SHA-512 and SM3; each byte is non-zero for a bank that is on.
using PcrBanks = std::array<uint8_t, 5>;

struct [[gnu::packed]] SetupVariable {
  uint8_t num_lock;
  uint8_t reserved_1[3];
  uint8_t fast_boot;
  FastBootUsb fast_boot_usb;
  uint8_t reserved_6[3];

  uint8_t tpm_hardware;
  uint8_t tpm_enabled;
  uint8_t tpm_activated;
  uint8_t tpm_owned;
  uint8_t tpm_support;  // The user's choice; the other TPM fields report its state.
  uint8_t tpm_operation;
  uint8_t tpm_error;
  uint8_t tpm_family;
  uint8_t tpm_requested;
  uint8_t tpm_missing;
  uint8_t tpm_legacy_support;
  uint8_t tpm_interface;
  uint8_t reserved_21[4];
  uint8_t tpm_presence_version;
  uint8_t reserved_26[2];
  PcrBanks active_pcr_banks;
  PcrBanks supported_pcr_banks;
  uint8_t reserved_38[2];
  uint8_t tpm_discrete;  // Non-zero when the TPM is a chip of its own, which can be probed.
  uint8_t reserved_41[205];

  SataMode sata_mode;
  uint8_t reserved_247[106];

  uint8_t post_report_time;
  uint8_t post_report;
  uint8_t reserved_355[68];

  CsmMode csm_request;
  CsmMode csm_state;  // What the request comes to.
  uint8_t reserved_425[4];
  CsmBootDevices csm_boot_devices;
  OptionRomPolicy csm_network;
  OptionRomPolicy csm_storage;
  OptionRomPolicy csm_video;
  OptionRomPolicy csm_other_devices;
  uint8_t reserved_434[3];

  uint8_t start_in_vy_mode;
  PerformanceMode performance_mode;
  uint8_t keep_tab_scroll;
  uint8_t reserved_440;
};
static_assert(sizeof(SetupVariable) == 441);

}  // namespace orvo
