// One keyboard behind Simple Text Input, its extended form and the key-code protocol.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/protocols/key_code.h"
#include "tests/support/service.h"

namespace orvo::test {

// `modifiers` are the EFI_..._PRESSED bits.
constexpr KeyData Key(ScanCode scan_code, uint32_t modifiers = 0) {
  return {scan_code, 0, EFI_SHIFT_STATE_VALID | modifiers, EFI_TOGGLE_STATE_VALID};
}

constexpr KeyData Key(char16_t character, uint32_t modifiers = 0) {
  return {SCAN_NULL, character, EFI_SHIFT_STATE_VALID | modifiers, EFI_TOGGLE_STATE_VALID};
}

class FakeKeyboard : public FakePart<FakeKeyboard> {
 public:
  // A key, or something for the test to do, such as looking at the screen.
  using Step = std::variant<KeyData, std::function<void()>>;

  FakeKeyboard();

  // Keys that are in the keyboard's buffer from now on.
  void Press(const KeyData& key) { buffer_.push_back(key); }
  void Type(std::u16string_view text);

  void PressAfter(uint64_t delay, const KeyData& key);

  // Acts as a person does: each step is taken once the code has been looking for a key for 20 ms,
  // so draining or resetting the keyboard loses none of them.
  void WhenWaiting(const std::vector<Step>& steps);
  void TypeWhenWaiting(std::u16string_view text);

  // The keys and steps that the code has not got to.
  size_t unread() const { return buffer_.size() + script_.size(); }

  // Runs whenever the code looks for a key and none is in the buffer.
  std::function<void()> on_idle;

 private:
  bool HasKey();

  EFI_STATUS Reset(bool extended);
  EFI_STATUS ReadKey(KeyData* key);
  EFI_STATUS ReadKeyStrokeEx(EFI_KEY_DATA* key);
  EFI_STATUS ReadKeyStroke(EFI_INPUT_KEY* key);
  EFI_STATUS SetState(const uint8_t* toggle_state);

  EFI_SIMPLE_TEXT_INPUT_PROTOCOL simple_;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL extended_;
  KeyCodeProtocol key_code_;
  std::deque<KeyData> buffer_;
  std::deque<Step> script_;
  std::optional<uint64_t> waiting_since_;
};

}  // namespace orvo::test
