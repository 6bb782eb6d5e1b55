#include "core/post/setup_unavailable.h"

#include "core/engine/engine_state.h"
#include "core/post/timed_message.h"
#include "platform/runtime/debug.h"

namespace orvo {

void ReportSetupUnavailable(EFI_STATUS status, SetupCause cause) {
  // The reason is for whoever mends the machine; the user can do nothing with it.
  DebugPrint("post: setup cannot start: %r\n", status);
  switch (cause) {
    case SetupCause::kAsked:
      if (Engine().PostState == PostState::kBootMenu) {
        ShowTimedMessage(Text::kBootMenuUnavailableTitle, Worded(Text::kBootMenuCannotStart));
      } else {
        ShowTimedMessage(Text::kSetupUnavailableTitle, Worded(Text::kSetupCannotStart));
      }
      break;
    case SetupCause::kForced:
      ShowMessageUntilKey(Text::kSetupUnavailableTitle, Worded(Text::kSetupNeededButUnavailable));
      break;
    case SetupCause::kNothingBooted:
      ShowMessageUntilKey(Text::kSetupUnavailableTitle, Worded(Text::kSetupAfterNoBootUnavailable));
      break;
  }
}

}  // namespace orvo
