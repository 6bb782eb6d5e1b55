#include "toolkit/input/keyboard.h"

#include "platform/uefi/protocol.h"

namespace orvo {

GuiKeyboard::GuiKeyboard()
    : key_code_(HandleProtocol<KeyCodeProtocol>(System().ConsoleInHandle)),
      text_input_(HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(System().ConsoleInHandle)) {}

std::optional<KeyData> GuiKeyboard::ReadKey() {
  if (key_code_ == nullptr) return ReadTextInput();
  const std::optional<KeyData> key = ReadKeyCode();
  while (key && ReadKeyCode()) {
  }
  return key;
}

std::optional<KeyData> GuiKeyboard::ReadKeyCode() {
  KeyData key;
  if (Failed(key_code_->ReadKey(key_code_, &key)) || key.IsPartial()) return std::nullopt;
  return key;
}

std::optional<KeyData> GuiKeyboard::ReadTextInput() {
  EFI_KEY_DATA data = {};
  if (text_input_ == nullptr || Failed(text_input_->ReadKeyStrokeEx(text_input_, &data))) {
    return std::nullopt;
  }
  return KeyData{data.Key.ScanCode, data.Key.UnicodeChar, data.KeyShiftState, data.KeyToggleState};
}

}  // namespace orvo
