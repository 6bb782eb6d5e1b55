// The base of a row whose value is typed in its place. The first character replaces what was shown.
#pragma once

#include "forms/text_setup/controls/form_control.h"

namespace orvo {

class EditControl : public ValueControl {
 protected:
  // The value as it stands in the cache.
  virtual std::u16string StoredText() const = 0;

  std::u16string ValueText() const override;

  // A character beyond `max_length` is dropped.
  void Type(char16_t character, size_t max_length);
  void Backspace();

  std::u16string typed_;  // Counts only during an edit.
};

}  // namespace orvo
