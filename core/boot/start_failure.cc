#include "core/boot/start_failure.h"

#include "core/post/timed_message.h"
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

void ShowStartFailure(std::u16string_view option, EFI_STATUS status) {
  // A refused signature has had its own message.
  if (status == EFI_SECURITY_VIOLATION || status == EFI_ACCESS_DENIED) return;
  ShowTimedMessage(TextOf(Text::kStartFailedTitle),
                   FormatWideUnbounded(TextOf(ReasonOf(status)), option, status));
}

}  // namespace orvo
