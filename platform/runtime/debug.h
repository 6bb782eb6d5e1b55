// Developer output. The text goes to the platform as a debug status code; a password, an account
// name or a key must never be passed to it.
#pragma once

#include <array>
#include <string_view>

#include "platform/runtime/format.h"

namespace orvo {

void DebugPrintV(std::string_view format, FormatArguments arguments);

// DebugPrint("Cannot read %s: %r\n", name, status). The directives are those of format.h.
template <typename... Arguments>
void DebugPrint(std::string_view format, const Arguments&... arguments) {
  DebugPrintV(format,
              std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

}  // namespace orvo
