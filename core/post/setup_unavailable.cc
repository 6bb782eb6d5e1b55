#include "core/post/setup_unavailable.h"

#include "core/post/timed_message.h"
#include "core/strings/hii_strings.h"
#include "platform/runtime/debug.h"

namespace orvo {

void ReportSetupUnavailable(EFI_STATUS status) {
  // The reason is for whoever mends the machine; the user can do nothing with it.
  DebugPrint("post: setup cannot start: %r\n", status);
  ShowTimedMessage(TextOf(Text::kSetupUnavailableTitle), TextOf(Text::kSetupCannotStart));
}

}  // namespace orvo
