// Starts what is to be booted. Each function returns only when the boot failed or the program
// that it started has ended.
#pragma once

#include <span>
#include <string_view>

#include "platform/uefi/device_path.h"

namespace orvo {

inline constexpr EFI_GUID kShellFile = Guid("C57AD6B7-0515-40A8-9D21-551652854E37");

// Whether the user chose this option, and is told when it cannot start, or it is tried in its turn.
enum class BootChoice { kChosen, kInTurn };

struct BootAttempt {
  EFI_STATUS status;
  // False when nothing ran: no program could be loaded, or a legacy boot came back.
  bool started;
};

// `order` is this option and those that will be tried after it. A Legacy BIOS goes through its
// devices by itself, so it is told of them all.
BootAttempt TryBootOption(uint16_t number, std::span<const uint16_t> order = {},
                          BootChoice choice = BootChoice::kInTurn);
EFI_STATUS BootOptionByNumber(uint16_t number, std::span<const uint16_t> order = {},
                              BootChoice choice = BootChoice::kInTurn);

// One entry of the boot menu (see boot_entries.h).
EFI_STATUS BootNowByIndex(size_t entry, BootChoice choice = BootChoice::kChosen);

// The file on each file system, or in each firmware volume, until one runs with success.
EFI_STATUS BootFromFileSystems(std::u16string_view file);
EFI_STATUS BootFvFile(const EFI_GUID& file);

// Whether a failure is reported to the platform as a status code.
enum class BootErrors { kQuiet, kReport };

EFI_STATUS LaunchBootOption(DevicePathView path, ByteView optional_data, BootErrors errors);

}  // namespace orvo
