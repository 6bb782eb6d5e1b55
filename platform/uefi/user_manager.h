// The User Manager protocol, through which a platform with user identification tells who is
// signed on and what that user may do. Only what setup permissions need.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

using EFI_USER_PROFILE_HANDLE = void*;
using EFI_USER_INFO_HANDLE = void*;

// The header of one record of a user profile; its data follows.
struct EFI_USER_INFO {
  EFI_GUID Credential;
  uint8_t InfoType;
  uint8_t Reserved1;
  uint16_t InfoAttribs;
  uint32_t InfoSize;  // With this header.
};
static_assert(sizeof(EFI_USER_INFO) == 24);

inline constexpr uint8_t EFI_USER_INFO_ACCESS_POLICY_RECORD = 0x0E;

// The entries of an access policy record; their data follows.
struct EFI_USER_INFO_ACCESS_CONTROL {
  uint32_t Type;
  uint32_t Size;  // With this header.
};
static_assert(sizeof(EFI_USER_INFO_ACCESS_CONTROL) == 8);

// Its data is the GUID of a setup permission.
inline constexpr uint32_t EFI_USER_INFO_ACCESS_SETUP = 0x00000006;

struct EFI_USER_MANAGER_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("6FD5B00C-D426-4283-9887-6CF5CF1CB1FE");
  using Self = EFI_USER_MANAGER_PROTOCOL;

  void* Create;
  void* Delete;
  void* GetNext;
  EFI_STATUS(EFIAPI* Current)(Self*, EFI_USER_PROFILE_HANDLE* user);
  void* Identify;
  void* Find;
  void* Notify;
  EFI_STATUS(EFIAPI* GetInfo)
  (Self*, EFI_USER_PROFILE_HANDLE user, EFI_USER_INFO_HANDLE info_handle, EFI_USER_INFO* info,
   size_t* size);
  void* SetInfo;
  void* DeleteInfo;
  // Starts from a null handle; EFI_NOT_FOUND after the last.
  EFI_STATUS(EFIAPI* GetNextInfo)
  (Self*, EFI_USER_PROFILE_HANDLE user, EFI_USER_INFO_HANDLE* info_handle);
};

}  // namespace orvo
