// The ATA security of one drive, as the board's storage drivers publish it, and what the setup
// driver shares with them in return.
#pragma once

#include <cstddef>

#include "platform/uefi/hii.h"
#include "platform/uefi/status_code.h"
#include "platform/uefi/variable.h"

namespace orvo {

// Word 128 of a drive's identify data.
struct AtaSecurityStatus {
  uint16_t supported : 1;
  uint16_t enabled : 1;
  uint16_t locked : 1;
  uint16_t frozen : 1;
  uint16_t attempts_expired : 1;  // Until the power has been off.
};
static_assert(sizeof(AtaSecurityStatus) == 2);

struct DrivePasswordFlags {
  uint32_t other : 16;
  uint32_t master_set : 1;
  uint32_t user_set : 1;
};
static_assert(sizeof(DrivePasswordFlags) == 4);

enum class DrivePasswordKind : uint16_t { kUser, kMaster };

// ASCII, padded with zeros, of which there is always one.
inline constexpr size_t kDrivePasswordLength = 32;
using DrivePassword = std::array<char, kDrivePasswordLength + 1>;

enum class DriveBus : uint32_t { kIde, kAhci, kNvme };

struct DriveName {
  const char* language;
  const char16_t* model;  // At most 40 characters, padded with blanks.
};

// The start of a storage driver's record of a drive, the same on each bus.
struct DriveDeviceRecord {
  const DriveName* name;
};

struct HddSecurityEntry;

struct HddSecurityProtocol {
  static constexpr EFI_GUID kGuid = Guid("F4F63529-281E-4040-A313-C1D6766384BE");
  using Self = HddSecurityProtocol;

  EFI_STATUS(EFIAPI* GetSecurityStatus)(Self*, AtaSecurityStatus* status);
  EFI_STATUS(EFIAPI* SetPassword)
  (Self*, DrivePasswordKind kind, const char* password, uint16_t revision);
  EFI_STATUS(EFIAPI* Unlock)(Self*, DrivePasswordKind kind, const char* password);
  EFI_STATUS(EFIAPI* DisablePassword)(Self*, DrivePasswordKind kind, const char* password);
  EFI_STATUS(EFIAPI* FreezeLock)(Self*);
  void* other;
  EFI_STATUS(EFIAPI* GetPasswordFlags)(Self*, DrivePasswordFlags* flags);

  const DriveDeviceRecord* device;
  DriveBus bus;

  // Set by the setup driver when it lists the drive.
  const uint16_t* drive_count;
  HddSecurityEntry* const* drive_list;
};
static_assert(offsetof(HddSecurityProtocol, device) == 7 * sizeof(void*));

struct HddSecurityEntry {
  HddSecurityProtocol* security;
  EFI_HII_HANDLE strings;
  EFI_STRING_ID model;
  EFI_STRING_ID label;
  bool locked;
  bool master_unlocked;
  bool prompted;
  DrivePassword password;  // Of the last unlock, which disabling it needs. Wiped before a boot.
  EFI_HANDLE handle;
};
static_assert(sizeof(HddSecurityEntry) == 64);

// A storage driver installs the first, without an interface, when its drives are ready to be
// unlocked. The setup driver answers with the second on the same handle, and then with the third.
inline constexpr EFI_GUID kHddSecurityInitGuid = Guid("AD77AE29-4C20-4FDD-8504-8176619B676A");
inline constexpr EFI_GUID kHddSecurityProcessedGuid = Guid("1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376");
inline constexpr EFI_GUID kHddSecurityPassEndedGuid = Guid("6DE538E4-E391-4881-806C-C8F966FBEE35");

// Signalled around each drive's prompt.
inline constexpr EFI_GUID kHddPromptStarts = Guid("8E8D584A-6E32-44BF-B96E-1D2707C4EB5C");
inline constexpr EFI_GUID kHddPromptEnds = Guid("E22AF903-FD6F-4D22-94CE-F849C614C345");

inline constexpr EFI_STATUS_CODE_VALUE kDriveStaysLockedError = 0x03051004;

// What the board's forms show of one drive. Each flag is 0 or 1.
struct DriveSecurityRecord {
  uint16_t drive_count = 0;
  uint16_t supported = 0;
  uint16_t enabled = 0;
  uint16_t locked = 0;
  uint16_t frozen = 0;
  uint16_t user_password_set = 0;
  uint16_t master_password_set = 0;
  uint16_t master_password_usable = 0;
  uint16_t master_password_shown = 0;
  // The places of the two questions. No password is ever stored in them.
  std::array<char16_t, kDrivePasswordLength> user_password = {};
  std::array<char16_t, kDrivePasswordLength> master_password = {};
};
static_assert(sizeof(DriveSecurityRecord) == 146);

inline constexpr VariableName kDriveSecurityVariable{u"IDESecDev",
                                                     Guid("3DD0DE67-02D7-4129-914A-9F377CC34B0D")};

}  // namespace orvo
