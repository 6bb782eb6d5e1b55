#include "forms/text_setup/controls/edit_control.h"

#include "core/hooks/hooks.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {

// Of more than fits, the end, where the typing goes on.
std::u16string EditControl::ValueText() const {
  return editing_ ? typed_.substr(LessBy(typed_.size(), ValueArea().width)) : StoredText();
}

void EditControl::Type(char16_t character, size_t max_length) {
  if (!std::exchange(editing_, true)) typed_.clear();
  if (typed_.size() >= max_length) return CallHook(HOOK_KEY_REJECTED);
  typed_.push_back(character);
}

void EditControl::Backspace() {
  if (!std::exchange(editing_, true)) typed_ = StoredText();
  if (!typed_.empty()) typed_.pop_back();
}

}  // namespace orvo
