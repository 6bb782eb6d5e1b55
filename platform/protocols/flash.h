// The driver that checks a BIOS image and writes it to the flash part. The firmware has one, and
// every update image carries another, which takes its place for the update.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// The firmware file of the carried driver.
inline constexpr EFI_GUID UPDATER_DRIVER_FILE_GUID = Guid("97AF1D95-203C-42DE-8D6B-D13EB7E5A55A");

// What the setup passes with every call. Their meaning is the driver's.
inline constexpr uint32_t kFlashOptions = 0x40101;
inline constexpr size_t kFlashArgument = 16;

// The texts are those of the image that was last accepted.
struct [[gnu::packed]] FlashImageInfo {
  uint8_t other_0[25];
  const char* version_high;
  const char* version_low;
  uint8_t other_1[8];
  const char* date;
  uint8_t other_2[4];
  uint32_t* options;
  uint32_t* remaining_work;  // Counted down during a flash.
  const char* model;
  const char* failure;  // Why a flash has failed.
};
static_assert(offsetof(FlashImageInfo, date) == 49);
static_assert(offsetof(FlashImageInfo, options) == 61);
static_assert(sizeof(FlashImageInfo) == 93);

struct FlashProtocol {
  static constexpr EFI_GUID kGuid = Guid("87D4C966-0B3D-486B-8D53-E5D1C9D82E40");
  using Progress = void(EFIAPI*)();

  void* other;
  FlashImageInfo* info;
  // Both give 0 for success. They learn the image's size from its capsule header.
  uint32_t(EFIAPI* Flash)(const void* image, Progress progress, size_t argument);
  uint32_t(EFIAPI* Validate)(const void* image, Progress progress, size_t argument);
};

}  // namespace orvo
