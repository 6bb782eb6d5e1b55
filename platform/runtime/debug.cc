#include "platform/runtime/debug.h"

#include "platform/uefi/status_code.h"

namespace orvo {
namespace {

constexpr size_t kBufferSize = 2008;
constexpr std::string_view kOverflowText = "... DEBUG BUFFER OVERFLOW!!!\n";

}  // namespace

void DebugPrintV(std::string_view format, FormatArguments arguments) {
  std::array<char, kBufferSize> text;
  size_t length = FormatInto(text, format, arguments);
  if (length == text.size()) {
    --length;
    kOverflowText.copy(&text[length - kOverflowText.size()], kOverflowText.size());
  }
  text[length] = '\0';

  const EFI_STATUS_CODE_STRING_DATA data = {
      .DataHeader = {.HeaderSize = sizeof(EFI_STATUS_CODE_DATA),
                     .Size = sizeof(data) - sizeof(EFI_STATUS_CODE_DATA),
                     .Type = EFI_STATUS_CODE_DATA_TYPE_STRING_GUID},
      .StringType = EfiStringAscii,
      .String = {.Ascii = text.data()},
  };
  ReportStatusCode(EFI_DEBUG_CODE, EFI_SOFTWARE_UNSPECIFIED, &data.DataHeader);
}

}  // namespace orvo
