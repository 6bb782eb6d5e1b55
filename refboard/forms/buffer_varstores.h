// The two storage members of the board's Config Access protocol. Its buffer varstores all report a
// state, such as that of secure boot, so they can be read but not written.
#pragma once

#include "platform/uefi/hii.h"

namespace orvo::refboard {

EFI_STATUS EFIAPI ExtractBufferVarstore(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                                        const char16_t** progress, char16_t** results);

EFI_STATUS EFIAPI RouteBufferVarstore(EFI_HII_CONFIG_ACCESS_PROTOCOL*,
                                      const char16_t* configuration, const char16_t** progress);

}  // namespace orvo::refboard
