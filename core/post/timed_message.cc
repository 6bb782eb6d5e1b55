#include "core/post/timed_message.h"

#include <array>
#include <string>

#include "core/post/post_screen_service.h"
#include "core/text_screen/text_screen.h"
#include "platform/uefi/console.h"
#include "platform/uefi/event.h"

namespace orvo {
namespace {

constexpr uint64_t kShownFor = Seconds(5);

// The key that ends the wait is read, so that nothing after takes it for its own.
void WaitForKeyOrTime(uint64_t time) {
  const ScopedTpl level(TPL_APPLICATION);
  Event timer;
  if (Failed(CreateTimerEvent(timer, nullptr, nullptr, TimerRelative, time))) return;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = System().ConIn;
  std::array<EFI_EVENT, 2> events = {timer.get(), input != nullptr ? input->WaitForKey : nullptr};
  size_t signalled = 0;
  const size_t count = input != nullptr ? events.size() : 1;
  if (Failed(Boot().WaitForEvent(count, events.data(), &signalled)) || signalled == 0) return;
  EFI_INPUT_KEY key;
  input->ReadKeyStroke(input, &key);
}

}  // namespace

void ShowTimedMessage(std::u16string_view title, std::u16string_view text) {
  if (System().ConOut == nullptr) return;
  // The console may be in another program's mode, or under the graphical setup's pictures.
  ResetTextConsole();
  ClearTextScreen();
  // Without a time-out the box stays drawn after the call.
  const std::u16string title_text(title);
  const std::u16string message(text);
  if (Failed(OwnPostScreen().DisplayInfoBox(title_text.c_str(), message.c_str(), 0, nullptr))) {
    return;
  }
  WaitForKeyOrTime(kShownFor);
}

}  // namespace orvo
