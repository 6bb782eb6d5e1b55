#include "core/boot/start_failure.h"

#include "core/boot/device_names.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"

namespace orvo {
namespace {

Text ReasonOf(EFI_STATUS status) {
  switch (status) {
    case EFI_NOT_FOUND:
    case EFI_NO_MEDIA:
      return Text::kStartNotFound;
    case EFI_LOAD_ERROR:
    case EFI_UNSUPPORTED:
    case EFI_INVALID_PARAMETER:
      return Text::kStartNotAnImage;
    default:
      return Text::kStartFailed;
  }
}

}  // namespace

Wording StartFailureWording(std::u16string_view option, EFI_STATUS status) {
  // Drives' names are padded with blanks, which would stand before the verb.
  return [name = WithoutTrailingBlanks(option), status](std::string_view language) {
    return FormatWideUnbounded(Worded(ReasonOf(status))(language), name, status);
  };
}

void ShowStartFailure(std::u16string_view option, EFI_STATUS status) {
  // A refused signature has had its own message.
  if (status == EFI_SECURITY_VIOLATION || status == EFI_ACCESS_DENIED) return;
  ShowTimedMessage(Text::kStartFailedTitle, StartFailureWording(option, status));
}

}  // namespace orvo
