#include "core/post/timed_message.h"

#include <optional>

#include "core/input/key_reader.h"
#include "core/post/post_screen_service.h"
#include "core/text_screen/text_screen.h"
#include "platform/uefi/console.h"
#include "platform/uefi/event.h"

namespace orvo {
namespace {

constexpr uint64_t kShownFor = Seconds(5);

// Without a time the box stays until a key.
void ShowMessage(Text title, const Wording& text, std::optional<uint64_t> time, void (*look)()) {
  if (System().ConOut == nullptr) return;
  // The console may be in another program's mode, or under the graphical setup's pictures.
  ResetTextConsole();
  ClearTextScreen();
  const std::u16string title_text = ShownOnConsole(title);
  const std::u16string message = ShownOnConsole(text);
  // Without a time-out the box stays drawn after the call.
  if (Failed(OwnPostScreen().DisplayInfoBox(title_text.c_str(), message.c_str(), 0, nullptr))) {
    return;
  }
  const ScopedTpl level(TPL_APPLICATION);
  WaitForKeyOrTime(time, look);
}

}  // namespace

void ShowTimedMessage(Text title, const Wording& text) {
  ShowMessage(title, text, kShownFor, nullptr);
}

void ShowMessageUntilKey(Text title, const Wording& text, void (*look)()) {
  ShowMessage(title, text, std::nullopt, look);
}

}  // namespace orvo
