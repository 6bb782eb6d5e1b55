#include "tests/support/fake_keyboard.h"

#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr uint64_t kReactionTime = Milliseconds(20);

}  // namespace

FakeKeyboard::FakeKeyboard() {
  FakeFirmware& firmware = Firmware();
  const EFI_EVENT wait = firmware.events.ProvideWaitEvent([this] { return HasKey(); });
  simple_ = {Serve<&FakeKeyboard::Reset>::Call,
             Serve<&FakeKeyboard::ReadKeyStroke, Service::kReadKey>::Call, wait};
  extended_ = {Serve<&FakeKeyboard::Reset>::Call,
               Serve<&FakeKeyboard::ReadKeyStrokeEx, Service::kReadKey>::Call, wait,
               Serve<&FakeKeyboard::SetState>::Call};
  key_code_ = {Serve<&FakeKeyboard::Reset>::Call,
               Serve<&FakeKeyboard::ReadKey, Service::kReadKey>::Call, wait};

  const EFI_HANDLE handle = firmware.protocols.Provide(&simple_);
  firmware.protocols.Provide(&extended_, handle);
  firmware.protocols.Provide(&key_code_, handle);
  firmware.system.ConsoleInHandle = handle;
  firmware.system.ConIn = &simple_;
}

void FakeKeyboard::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(Key(character));
}

void FakeKeyboard::PressAfter(uint64_t delay, const KeyData& key) {
  Firmware().events.After(delay, [this, key] { Press(key); });
}

void FakeKeyboard::WhenWaiting(const std::vector<Step>& steps) {
  script_.insert(script_.end(), steps.begin(), steps.end());
}

void FakeKeyboard::TypeWhenWaiting(std::u16string_view text) {
  for (const char16_t character : text) script_.emplace_back(Key(character));
}

bool FakeKeyboard::HasKey() {
  if (buffer_.empty() && on_idle) on_idle();
  if (!buffer_.empty() || script_.empty()) return !buffer_.empty();
  const uint64_t now = Firmware().events.now();
  if (!waiting_since_) waiting_since_ = now;
  if (now - *waiting_since_ < kReactionTime) return false;

  waiting_since_.reset();
  const Step step = std::move(script_.front());
  script_.pop_front();
  if (const auto* key = std::get_if<KeyData>(&step)) {
    Press(*key);
  } else {
    std::get<std::function<void()>>(step)();
  }
  return !buffer_.empty();
}

EFI_STATUS FakeKeyboard::Reset(bool) {
  buffer_.clear();
  waiting_since_.reset();
  return EFI_SUCCESS;
}

EFI_STATUS FakeKeyboard::ReadKey(KeyData* key) {
  if (key == nullptr) return EFI_INVALID_PARAMETER;
  if (!HasKey()) {
    Firmware().events.Idle();
    return EFI_NOT_READY;
  }
  *key = buffer_.front();
  buffer_.pop_front();
  return EFI_SUCCESS;
}

EFI_STATUS FakeKeyboard::ReadKeyStrokeEx(EFI_KEY_DATA* key) {
  KeyData read;
  const EFI_STATUS status = ReadKey(&read);
  *key = {{read.scan_code, read.character}, read.shift_state, read.toggle_state};
  return status;
}

EFI_STATUS FakeKeyboard::ReadKeyStroke(EFI_INPUT_KEY* key) {
  KeyData read;
  EFI_STATUS status = ReadKey(&read);
  while (!Failed(status) && read.IsPartial()) status = ReadKey(&read);
  if (!Failed(status)) *key = {read.scan_code, read.character};
  return status;
}

EFI_STATUS FakeKeyboard::SetState(const uint8_t*) { return EFI_SUCCESS; }

}  // namespace orvo::test
