// An outside component, such as an on-screen keyboard, that the graphical setup shows in a window
// while a field is edited with the pointer. It draws through a graphics output and reads a pointer
// that the setup lends it, both in the coordinates of the screen.
#pragma once

#include <cstddef>

#include "platform/protocols/pointer_device.h"
#include "platform/uefi/graphics_output.h"

namespace orvo {

enum class ComponentMode : uint32_t { kNone = 0, kDigits = 1, kText = 3 };

// The members that are untyped belong to other clients of the protocol.
struct EmbeddedComponentProtocol {
  static constexpr EFI_GUID kGuid = Guid("96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3");
  using Self = EmbeddedComponentProtocol;

  EFI_STATUS(EFIAPI* Start)(Self*);
  void* other_0[2];
  // It draws, and is active, from the first of these to the second.
  EFI_STATUS(EFIAPI* Resume)(Self*);
  EFI_STATUS(EFIAPI* Stop)(Self*);
  void* other_1[2];
  EFI_STATUS(EFIAPI* SetMode)(Self*, ComponentMode mode);
  EFI_STATUS(EFIAPI* GetSize)(Self*, uint32_t* width, uint32_t* height);
  EFI_STATUS(EFIAPI* SetOrigin)(Self*, uint32_t screen, uint32_t y, uint32_t x);
  EFI_STATUS(EFIAPI* GetOrigin)(Self*, uint32_t screen, uint32_t* y, uint32_t* x);
  // At every poll of the pointer; null while that is not in the window.
  EFI_STATUS(EFIAPI* SetPointer)(Self*, PointerDeviceProtocol* pointer);
  uint64_t active;
  EFI_STATUS(EFIAPI* Unregister)(Self*);
  // Null and 0 withdraw them.
  EFI_STATUS(EFIAPI* SetScreens)(Self*, EFI_GRAPHICS_OUTPUT_PROTOCOL** screens, size_t count);
  void* other_2;
  // Fills the caller's width x height pixels, or points to pixels of its own.
  EFI_STATUS(EFIAPI* GetPixels)(Self*, Pixel** pixels);
};
static_assert(offsetof(EmbeddedComponentProtocol, Resume) == 0x18);
static_assert(offsetof(EmbeddedComponentProtocol, SetMode) == 0x38);
static_assert(offsetof(EmbeddedComponentProtocol, active) == 0x60);
static_assert(offsetof(EmbeddedComponentProtocol, GetPixels) == 0x80);

}  // namespace orvo
