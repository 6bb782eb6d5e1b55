// The box in which POST asks for a password: a title, a masked field and lines of messages. With a
// dialog override, that draws and reads in its place.
#pragma once

#include "core/strings/hii_strings.h"
#include "core/text_screen/text_screen.h"
#include "platform/uefi/secret.h"

namespace orvo {

inline constexpr size_t kLongestTypedPassword = 32;
using TypedPassword = Secret<char16_t, kLongestTypedPassword>;

struct FieldPlace {
  size_t column = 0;
  size_t row = 0;

  constexpr FieldPlace Above() const { return {column, row - 1}; }
  constexpr FieldPlace Below() const { return {column, row + 1}; }
};

// Blanks the screen for a box with room for `width` cells, and answers where its field lies.
FieldPlace DrawPasswordBox(EFI_STRING_ID prompt, size_t width);

// EFI_ABORTED for ESC. Only an override answers EFI_TIMEOUT.
EFI_STATUS ReadPasswordInput(TypedPassword& password, size_t max_length, FieldPlace place);

enum class AfterMessage { kStay, kWaitAndBlank };
void DrawPasswordMessage(size_t width, Text message, FieldPlace place, AfterMessage after);

// Lets the POST keys have what was pressed so far, and drops the rest. The text screen's image is
// brought back, unflushed, when this goes.
class PromptScope {
 public:
  PromptScope();
  PromptScope(const PromptScope&) = delete;
  PromptScope& operator=(const PromptScope&) = delete;
  ~PromptScope();

 private:
  SavedTextScreen cells_;
  TextGeometry geometry_;
};

}  // namespace orvo
