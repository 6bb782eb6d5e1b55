// The variables that the UEFI standard defines.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

inline constexpr VariableName kBootOrder{u"BootOrder", EFI_GLOBAL_VARIABLE};
inline constexpr VariableName kBootNext{u"BootNext", EFI_GLOBAL_VARIABLE};
inline constexpr VariableName kBootCurrent{u"BootCurrent", EFI_GLOBAL_VARIABLE};
inline constexpr VariableName kDriverOrder{u"DriverOrder", EFI_GLOBAL_VARIABLE};
inline constexpr VariableName kBootOptionSupport{u"BootOptionSupport", EFI_GLOBAL_VARIABLE};
inline constexpr VariableName kPlatformLang{u"PlatformLang", EFI_GLOBAL_VARIABLE};
inline constexpr VariableName kPlatformLangCodes{u"PlatformLangCodes", EFI_GLOBAL_VARIABLE};
inline constexpr VariableName kOsIndications{u"OsIndications", EFI_GLOBAL_VARIABLE};
inline constexpr VariableName kOsIndicationsSupported{u"OsIndicationsSupported",
                                                      EFI_GLOBAL_VARIABLE};

inline constexpr uint64_t EFI_OS_INDICATIONS_BOOT_TO_FW_UI = 0x1;

inline constexpr uint32_t LOAD_OPTION_ACTIVE = 0x1;
inline constexpr uint32_t LOAD_OPTION_HIDDEN = 0x8;
inline constexpr uint32_t LOAD_OPTION_CATEGORY_APP = 0x100;

}  // namespace orvo
