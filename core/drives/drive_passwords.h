// Unlocking drives and changing their passwords, and what the setup's pages show of them. The pages
// speak of one drive at a time: the one whose status was last asked for.
#pragma once

#include <optional>
#include <string_view>

#include "core/setup_data/records.h"
#include "platform/protocols/hdd_security.h"

namespace orvo {

// Drive passwords know no lower case, and are cut to kDrivePasswordLength.

// EFI_ACCESS_DENIED when the drive refuses the password.
EFI_STATUS UnlockDrive(std::u16string_view password, HddSecurityEntry& entry,
                       DrivePasswordKind kind);

// An empty password removes the one with which the drive was last unlocked.
bool SetDrivePassword(size_t drive, std::u16string_view password, DrivePasswordKind kind);

// Fills in the drive's flags, and makes it the one that the pages speak of.
void GetHddSecurityStatus(DriveSecurityRecord& record, size_t drive);

// The same for IDESecDev. Answers the drive's label in our own package, or 0 without such a drive.
EFI_STRING_ID UpdateIdeSecDev(size_t drive);

// The same for the variable cache: for the given drive, or again for the one spoken of.
void RefreshHddSecurityStatus(std::optional<size_t> drive = std::nullopt);

// Succeeds when the drive has the password that the question sets and, if one is given, takes it.
// EFI_UNSUPPORTED when not, and EFI_NOT_FOUND without a cached record.
EFI_STATUS HddPasswordAction(const ControlRecord& question,
                             std::optional<std::u16string_view> password = std::nullopt);

// EFI_UNSUPPORTED for a question that is no drive's, EFI_ACCESS_DENIED when the drive refuses.
EFI_STATUS SetHddPasswordFromControl(const ControlRecord& question, std::u16string_view password);

}  // namespace orvo
