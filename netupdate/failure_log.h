// Every step of the network client that fails says so in the log.
#pragma once

#include "platform/runtime/debug.h"

namespace orvo {

// Passes the status on. The message may show it with %r.
inline EFI_STATUS LogFailure(EFI_STATUS status, std::string_view message) {
  if (Failed(status)) DebugPrint(message, status);
  return status;
}

}  // namespace orvo
