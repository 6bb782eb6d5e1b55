// The board's records about its firmware, of which the setup reads the version.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

// 8-bit characters in the shape "1.00.0100 2018": the version, then the year.
using FirmwareVersionRecord = std::array<char, 14>;

struct FirmwareInformationProtocol {
  static constexpr EFI_GUID kGuid = Guid("17843A87-5EC9-4AD4-BE5E-E9EEEA706525");
  static constexpr size_t kVersionRecord = 18;

  void* other[3];
  // Null when there is no such record.
  const void*(EFIAPI* GetRecord)(size_t number);
};

}  // namespace orvo
