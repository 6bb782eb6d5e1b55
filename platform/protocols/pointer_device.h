// The board's pointer: a position within a range that the client sets, and one button state.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

namespace orvo {

enum class PointerButtons : uint32_t {
  kNone = 0,
  kSecondary = 1,
  kClick = 2,
  kDoubleClick = 4,
  kPrimary = 6,
  kWheelUp = 7,
  kDrag = 9,
  kWheelDown = 10,
};

// The members that are untyped belong to other clients of the protocol.
struct PointerDeviceProtocol {
  static constexpr EFI_GUID kGuid = Guid("C7A7030C-C3D8-45EE-BED9-5D9E76762953");
  using Self = PointerDeviceProtocol;

  void* other_0;
  // Takes in what the device has reported since the last call.
  EFI_STATUS(EFIAPI* Update)(Self*);
  EFI_STATUS(EFIAPI* SetRange)(Self*, int32_t left, int32_t top, int32_t right, int32_t bottom);
  EFI_STATUS(EFIAPI* Start)(Self*);
  EFI_STATUS(EFIAPI* Stop)(Self*);
  void* other_1;
  EFI_STATUS(EFIAPI* GetPosition)(Self*, int32_t* x, int32_t* y, int32_t* z);
  void* other_2;
  EFI_STATUS(EFIAPI* SetMode)(Self*, uint32_t mode);
  EFI_STATUS(EFIAPI* GetButtons)(Self*, PointerButtons* buttons);
  void* other_3[2];
  // The client has done with the device: what it has not read yet is dropped.
  EFI_STATUS(EFIAPI* Release)(Self*);
  void* other_4[3];
  EFI_STATUS(EFIAPI* Enable)(Self*, uint32_t level);
  void* other_5[3];
  // Called once in every turn of the client's main loop, with a pointer of the client's own.
  EFI_STATUS(EFIAPI* Service)(void* client);
};
static_assert(offsetof(PointerDeviceProtocol, GetPosition) == 0x30);
static_assert(offsetof(PointerDeviceProtocol, GetButtons) == 0x48);
static_assert(offsetof(PointerDeviceProtocol, Release) == 0x60);
static_assert(offsetof(PointerDeviceProtocol, Enable) == 0x80);
static_assert(offsetof(PointerDeviceProtocol, Service) == 0xA0);

}  // namespace orvo
