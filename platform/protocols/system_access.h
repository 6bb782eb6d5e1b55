// What the password checks tell the rest of the firmware, and what they ask of it.
#pragma once

#include "platform/uefi/status_code.h"
#include "platform/uefi/variable.h"

namespace orvo {

// Written once a password was given or none is needed. The board's forms read it.
enum class SystemAccess : uint8_t { kAdministrator, kUser };
inline constexpr VariableName kSystemAccessVariable{u"SystemAccess",
                                                    Guid("E770BB69-BCB4-4D04-9E97-23FF9456FEAC")};

// One byte. Not 0: POST asks for the user password whatever the boot policy says.
inline constexpr VariableName kCheckUserPasswordVariable{
    u"CheckUserPSW", Guid("EF08280A-BC68-491B-AB3B-592562DAE583")};

// Signalled by the prompt: its start, one of the three outcomes, and its end.
inline constexpr EFI_GUID kPasswordPromptStarts = Guid("073E7E01-2611-4E85-B896-A3B6767CBA00");
inline constexpr EFI_GUID kUserPasswordAccepted = Guid("AB1404CA-4801-4208-98BF-30D521DAD4D3");
inline constexpr EFI_GUID kAdminPasswordAccepted = Guid("541D5A75-95EE-43C7-9E5D-2394DC486249");
inline constexpr EFI_GUID kPasswordAttemptsFailed = Guid("D69240C0-DD40-4F2D-9863-4848DA6E615F");
inline constexpr EFI_GUID kPasswordPromptEnds = Guid("B9B038B0-E2B6-4AAB-9435-4165ECFED032");

inline constexpr EFI_STATUS_CODE_VALUE kPasswordPromptProgress = 0x03051006;
inline constexpr EFI_STATUS_CODE_VALUE kInvalidPasswordError = 0x03051001;

}  // namespace orvo
