// The UEFI standard's basic types: the calling convention, status codes, GUIDs, handles and time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The convention of every function that crosses a protocol.
#define EFIAPI __attribute__((ms_abi))

namespace orvo {

using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_PHYSICAL_ADDRESS = uint64_t;

using EFI_STATUS = uint64_t;

inline constexpr EFI_STATUS kErrorBit = EFI_STATUS{1} << 63;

// Warnings are not failures.
constexpr bool Failed(EFI_STATUS status) { return (status & kErrorBit) != 0; }

// For work that goes on after a failure, and reports the first.
constexpr EFI_STATUS FirstError(EFI_STATUS earlier, EFI_STATUS later) {
  return Failed(earlier) ? earlier : later;
}

inline constexpr EFI_STATUS EFI_SUCCESS = 0;
inline constexpr EFI_STATUS EFI_WARN_UNKNOWN_GLYPH = 1;
inline constexpr EFI_STATUS EFI_WARN_DELETE_FAILURE = 2;
inline constexpr EFI_STATUS EFI_LOAD_ERROR = kErrorBit | 1;
inline constexpr EFI_STATUS EFI_INVALID_PARAMETER = kErrorBit | 2;
inline constexpr EFI_STATUS EFI_UNSUPPORTED = kErrorBit | 3;
inline constexpr EFI_STATUS EFI_BAD_BUFFER_SIZE = kErrorBit | 4;
inline constexpr EFI_STATUS EFI_BUFFER_TOO_SMALL = kErrorBit | 5;
inline constexpr EFI_STATUS EFI_NOT_READY = kErrorBit | 6;
inline constexpr EFI_STATUS EFI_DEVICE_ERROR = kErrorBit | 7;
inline constexpr EFI_STATUS EFI_WRITE_PROTECTED = kErrorBit | 8;
inline constexpr EFI_STATUS EFI_OUT_OF_RESOURCES = kErrorBit | 9;
inline constexpr EFI_STATUS EFI_VOLUME_CORRUPTED = kErrorBit | 10;
inline constexpr EFI_STATUS EFI_VOLUME_FULL = kErrorBit | 11;
inline constexpr EFI_STATUS EFI_NO_MEDIA = kErrorBit | 12;
inline constexpr EFI_STATUS EFI_MEDIA_CHANGED = kErrorBit | 13;
inline constexpr EFI_STATUS EFI_NOT_FOUND = kErrorBit | 14;
inline constexpr EFI_STATUS EFI_ACCESS_DENIED = kErrorBit | 15;
inline constexpr EFI_STATUS EFI_NO_RESPONSE = kErrorBit | 16;
inline constexpr EFI_STATUS EFI_NO_MAPPING = kErrorBit | 17;
inline constexpr EFI_STATUS EFI_TIMEOUT = kErrorBit | 18;
inline constexpr EFI_STATUS EFI_NOT_STARTED = kErrorBit | 19;
inline constexpr EFI_STATUS EFI_ALREADY_STARTED = kErrorBit | 20;
inline constexpr EFI_STATUS EFI_ABORTED = kErrorBit | 21;
inline constexpr EFI_STATUS EFI_PROTOCOL_ERROR = kErrorBit | 24;
inline constexpr EFI_STATUS EFI_INCOMPATIBLE_VERSION = kErrorBit | 25;
inline constexpr EFI_STATUS EFI_SECURITY_VIOLATION = kErrorBit | 26;
inline constexpr EFI_STATUS EFI_CRC_ERROR = kErrorBit | 27;
inline constexpr EFI_STATUS EFI_END_OF_FILE = kErrorBit | 31;
inline constexpr EFI_STATUS EFI_INVALID_LANGUAGE = kErrorBit | 32;

struct EFI_GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  std::array<uint8_t, 8> Data4 = {};

  friend constexpr bool operator==(const EFI_GUID&, const EFI_GUID&) = default;
};
static_assert(sizeof(EFI_GUID) == 16);

// A GUID from its registry form, "8BE4DF61-93CA-11D2-AA0D-00E098032B8C". A text of another
// length or with a stray character does not compile.
consteval EFI_GUID Guid(const char (&text)[37]) {
  const auto hex = [&text](size_t first, size_t digits) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    uint32_t value = 0;
    for (size_t i = first; i < first + digits; ++i) {
      const size_t digit = kDigits.find(text[i]);
      if (digit == std::string_view::npos) __builtin_trap();
      value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
  };
  EFI_GUID guid{hex(0, 8), static_cast<uint16_t>(hex(9, 4)), static_cast<uint16_t>(hex(14, 4))};
  for (size_t i = 0; i < guid.Data4.size(); ++i) {
    guid.Data4[i] = static_cast<uint8_t>(hex((i < 2 ? 19 : 20) + 2 * i, 2));
  }
  return guid;
}

struct EFI_TIME {
  uint16_t Year = 0;
  uint8_t Month = 0;
  uint8_t Day = 0;
  uint8_t Hour = 0;
  uint8_t Minute = 0;
  uint8_t Second = 0;
  uint8_t Pad1 = 0;
  uint32_t Nanosecond = 0;
  int16_t TimeZone = 0;
  uint8_t Daylight = 0;
  uint8_t Pad2 = 0;
};
static_assert(sizeof(EFI_TIME) == 16);

// The head of every node of a device path; device_path.h has the checked view over them.
struct [[gnu::packed]] EFI_DEVICE_PATH_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("09576E91-6D3F-11D2-8E39-00A0C969723B");

  uint8_t Type;
  uint8_t SubType;
  uint16_t Length;
};
static_assert(sizeof(EFI_DEVICE_PATH_PROTOCOL) == 4);

}  // namespace orvo
