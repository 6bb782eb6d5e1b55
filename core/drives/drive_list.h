// The drives that can be locked with a password, and their freezing before a boot.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/protocols/hdd_security.h"

namespace orvo {

// Brings the list up to date; a drive that stays keeps its entry's contents. The entries move only
// when drives have come or gone.
std::span<HddSecurityEntry> EnumerateHddSecurity();

// Null when there is no such drive.
HddSecurityEntry* GetHddSecurityEntry(size_t drive);

std::optional<std::u16string> DriveModelName(EFI_HANDLE handle);

// Nothing when the drive will not say.
std::optional<AtaSecurityStatus> SecurityStatusOf(HddSecurityProtocol& security);
std::optional<DrivePasswordFlags> PasswordFlagsOf(HddSecurityProtocol& security);

// Freezes the security of all drives, once, so that no later software can give one a password. The
// kept passwords are wiped.
void EFIAPI EngineProtocolListDrives();
bool AreDrivesFrozen();

}  // namespace orvo
