// Tells the user that a boot option was refused. Each does nothing for a status that is no refusal.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

void ShowSecurityViolation(EFI_STATUS status);

// Also for EFI_ACCESS_DENIED, and puts back the text that the box covered.
void ShowAccessDenied(EFI_STATUS status);

}  // namespace orvo
