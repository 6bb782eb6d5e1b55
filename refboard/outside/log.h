// The board's log, QEMU's debug console. It gets every driver's debug text and status codes:
//
//   status: progress 03051001
//   status: error 03051002
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartLogSink();

// For what DebugPrint cannot carry: text from before the sink has started, or of any length.
void WriteLog(std::string_view text);

}  // namespace orvo::refboard
