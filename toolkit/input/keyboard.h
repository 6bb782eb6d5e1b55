// The console's keyboard, through the key-code protocol or else Simple Text Input Ex.
#pragma once

#include <optional>

#include "platform/protocols/key_code.h"

namespace orvo {

class GuiKeyboard {
 public:
  GuiKeyboard();

  bool HasKeyCodeProtocol() const { return key_code_ != nullptr; }

  // With the key-code protocol, the keys that were waiting behind this one are dropped, so that a
  // key that was held does not go on repeating after its release.
  std::optional<KeyData> ReadKey();

 private:
  std::optional<KeyData> ReadKeyCode();
  std::optional<KeyData> ReadTextInput();

  KeyCodeProtocol* key_code_;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* text_input_;
};

}  // namespace orvo
