// Status codes: how a driver tells the platform of its progress, its errors and its debug text.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

using EFI_STATUS_CODE_TYPE = uint32_t;
inline constexpr EFI_STATUS_CODE_TYPE EFI_STATUS_CODE_TYPE_MASK = 0xFF;
inline constexpr EFI_STATUS_CODE_TYPE EFI_PROGRESS_CODE = 1;
inline constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_CODE = 2;
inline constexpr EFI_STATUS_CODE_TYPE EFI_DEBUG_CODE = 3;
inline constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_MINOR = 0x40000000;
inline constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_MAJOR = 0x80000000;

using EFI_STATUS_CODE_VALUE = uint32_t;
inline constexpr EFI_STATUS_CODE_VALUE EFI_SOFTWARE_UNSPECIFIED = 0x03000000;

// Two progress codes and two error codes. The type that goes with a value decides what it means.
inline constexpr EFI_STATUS_CODE_VALUE EFI_SW_DXE_BS_PC_READY_TO_BOOT_EVENT = 0x03051001;
inline constexpr EFI_STATUS_CODE_VALUE EFI_SW_DXE_BS_PC_USER_SETUP = 0x03051007;
inline constexpr EFI_STATUS_CODE_VALUE EFI_SW_DXE_BS_EC_BOOT_OPTION_LOAD_ERROR = 0x03051002;
inline constexpr EFI_STATUS_CODE_VALUE EFI_SW_DXE_BS_EC_BOOT_OPTION_FAILED = 0x03051003;

// The head of the data that may go with a code. `Size` counts the bytes behind the head.
struct EFI_STATUS_CODE_DATA {
  uint16_t HeaderSize;
  uint16_t Size;
  EFI_GUID Type;
};
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20);

inline constexpr EFI_GUID EFI_STATUS_CODE_DATA_TYPE_STRING_GUID =
    Guid("92D11080-496F-4D95-BE7E-037488382B0A");

enum EFI_STRING_TYPE : uint32_t { EfiStringAscii, EfiStringUnicode, EfiStringToken };

struct EFI_STATUS_CODE_STRING_DATA {
  EFI_STATUS_CODE_DATA DataHeader;
  EFI_STRING_TYPE StringType;
  union {
    const char* Ascii;
    const char16_t* Unicode;
    void* Hii[2];  // a package list's handle and a string id
  } String;
};
static_assert(sizeof(EFI_STATUS_CODE_STRING_DATA) == 40);

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("D2B2B828-0826-48A7-B3DF-983C006024F0");

  EFI_STATUS(EFIAPI* ReportStatusCode)
  (EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, uint32_t instance,
   const EFI_GUID* caller, const EFI_STATUS_CODE_DATA* data);
};

// Does nothing on a platform that takes no status codes.
void ReportStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value,
                      const EFI_STATUS_CODE_DATA* data = nullptr);

}  // namespace orvo
