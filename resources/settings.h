// The settings that a deployment changes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/uefi/types.h"

namespace orvo::settings {

// The version line prints these in hexadecimal, so they are written as they are to be read.
inline constexpr uint32_t kMajorVersion = 0x1;
inline constexpr uint32_t kMinorVersion = 0x00;
inline constexpr uint32_t kBuildNumber = 0x0100;
inline constexpr uint32_t kBuildYear = 0x2018;

// Passwords are stored as PBKDF2-HMAC-SHA-256 of these. Give each product a salt of its own. A
// change to either makes the passwords that are already stored unusable.
inline constexpr std::string_view kPasswordSalt = "ORVO Setup reference board";
inline constexpr uint32_t kPasswordIterations = 10'000;

// The board, and the two halves of its BIOS version.
inline constexpr std::string_view kBoardModel = "KR7 B900-PRO2 SERIES";
inline constexpr std::string_view kBiosVersionHigh = "40";
inline constexpr std::string_view kBiosVersionLow = "26";
inline constexpr std::string_view kBiosDate = "08/24/2018";

// The board's flash part, and the most that the headers of an update image add to its content. A
// file on a drive that is larger is no BIOS image for this board, and is not read.
inline constexpr uint64_t kFlashPartSize = uint64_t{16} << 20;
inline constexpr uint64_t kUpdateImageHeaders = uint64_t{64} << 10;

// Locks the text console's input from the start of a flash.
inline constexpr char16_t FlashConsoleLockPassword[] = u"MirnoQuebal";

// The GUID-defined sections of an update image that the firmware is asked to open: CRC-32, LZMA,
// and LZMA with the filter for x86 code. Each must name an extraction protocol, or no protocol.
inline constexpr EFI_GUID kExtractableSections[] = {Guid("FC1BCDB0-7D31-49AA-936A-A4600D9DD083"),
                                                    Guid("EE4E5898-3914-4259-9D6E-DC7BD79403CF"),
                                                    Guid("D42AE6BD-1352-4BFB-909A-CA72A6EAE889")};

// The secure-boot page points out a key store that holds one of these certificates. Each is the
// SHA-256 digest in lower-case hexadecimal, or empty.
inline constexpr std::u16string_view kKnownCertificateDigests[] = {u"", u""};

// The servers of the update over the Internet: the one with images under test, and the public one.
inline constexpr std::string_view UpdateUploadHost = "upload.orvo.example";
inline constexpr std::string_view UpdateDownloadHost = "download.orvo.example";

// The board's model, as those servers name its index.
inline constexpr std::string_view kUpdateIndexName = "KR7-B900-PRO2-SERIES";

// A public resolver. It is asked over DHCP, and whenever the connection's own does not answer.
inline constexpr std::array<uint8_t, 4> FallbackDnsServer = {9, 9, 9, 9};

}  // namespace orvo::settings
