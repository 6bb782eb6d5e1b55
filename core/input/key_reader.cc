#include "core/input/key_reader.h"

#include <span>

#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kWaitMilliseconds = 50;
constexpr size_t kPollMicroseconds = 1000;

// A keyboard that repeats without end must not hold up the dialog.
constexpr size_t kMostKeysDropped = 256;

enum KeyPosition : uint32_t { EfiKeyCapsLock = 0x1F, EfiKeyNLck = 0x55, EfiKeySLck = 0x67 };

// Has `read` take the key that comes within kWaitMilliseconds, if one does. Without a key event
// it only waits.
template <typename Read>
EFI_STATUS ReadWhenReady(EFI_EVENT key_event, Read read) {
  Event timer;
  if (CurrentTpl() == TPL_APPLICATION &&
      !Failed(CreateTimerEvent(timer, nullptr, nullptr, TimerRelative,
                               Milliseconds(kWaitMilliseconds)))) {
    std::array events = {key_event, timer.get()};
    const std::span<EFI_EVENT> waited =
        key_event != nullptr ? std::span(events) : std::span(events).last(1);
    size_t signalled = 0;
    if (!Failed(Boot().WaitForEvent(waited.size(), waited.data(), &signalled))) {
      return waited[signalled] == key_event ? read() : EFI_NOT_READY;
    }
  }
  for (size_t waited = 0; waited < kWaitMilliseconds; ++waited) {
    if (const EFI_STATUS status = read(); !Failed(status)) return status;
    Boot().Stall(kPollMicroseconds);
  }
  return EFI_NOT_READY;
}

EFI_STATUS AwaitWholeKey(KeyCodeProtocol& keyboard, KeyData& key) {
  return ReadWhenReady(keyboard.WaitForKey, [&] { return ReadWholeKey(keyboard, key); });
}

// The console input in place of the key-code protocol, as a board may have; without either, only
// the wait, so that no dialog spins.
EFI_STATUS AwaitConsoleKey(EFI_INPUT_KEY& key) {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = System().ConIn;
  if (input == nullptr) return ReadWhenReady(nullptr, [] { return EFI_NOT_READY; });
  return ReadWhenReady(input->WaitForKey, [&] { return input->ReadKeyStroke(input, &key); });
}

bool IsKeyWaiting(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input) {
  return input != nullptr && Boot().CheckEvent(input->WaitForKey) == EFI_SUCCESS;
}

bool WaitForEither(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input, std::optional<uint64_t> time) {
  Event timer;
  if (time && Failed(CreateTimerEvent(timer, nullptr, nullptr, TimerRelative, *time))) {
    return false;
  }
  std::array events = {input != nullptr ? input->WaitForKey : nullptr, timer.get()};
  const std::span<EFI_EVENT> waited = input == nullptr ? std::span(events).last(1)
                                      : time           ? std::span(events)
                                                       : std::span(events).first(1);
  size_t signalled = 0;
  return !Failed(Boot().WaitForEvent(waited.size(), waited.data(), &signalled));
}

void PollForEither(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input, std::optional<uint64_t> time) {
  constexpr uint64_t kPollTime = Milliseconds(1);
  constexpr size_t kTimerUnitsPerMicrosecond = 10;
  for (uint64_t waited = 0; (!time || waited < *time) && !IsKeyWaiting(input);
       waited += kPollTime) {
    Boot().Stall(kPollTime / kTimerUnitsPerMicrosecond);
  }
}

void DropConsoleKeys(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input) {
  EFI_INPUT_KEY key;
  for (size_t dropped = 0; dropped < kMostKeysDropped && !Failed(input->ReadKeyStroke(input, &key));
       ++dropped) {
  }
}

}  // namespace

void WaitForKeyOrTime(std::optional<uint64_t> time, void (*look)()) {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = System().ConIn;
  if (input == nullptr && !time) time = kWaitWithoutInput;
  if (!WaitForEither(input, time)) PollForEither(input, time);
  if (look != nullptr) look();
  if (input != nullptr) DropConsoleKeys(input);
}

EFI_STATUS ReadWholeKey(KeyCodeProtocol& keyboard, KeyData& key) {
  const EFI_STATUS status = keyboard.ReadKey(&keyboard, &key);
  return !Failed(status) && key.IsPartial() ? EFI_NOT_READY : status;
}

void DropWaitingKeys(KeyCodeProtocol& keyboard) {
  KeyData key;
  size_t dropped = 0;
  while (dropped < kMostKeysDropped && !Failed(ReadWholeKey(keyboard, key))) ++dropped;
}

EFI_STATUS ReadKeyWithTimeout(KeyData& key) {
  KeyCodeProtocol* keyboard = nullptr;
  if (Failed(HandleProtocol(System().ConsoleInHandle, keyboard))) {
    EFI_INPUT_KEY typed = {};
    const EFI_STATUS status = AwaitConsoleKey(typed);
    if (!Failed(status)) key = {.scan_code = typed.ScanCode, .character = typed.UnicodeChar};
    return status;
  }
  const EFI_STATUS status = AwaitWholeKey(*keyboard, key);
  if (!Failed(status)) DropWaitingKeys(*keyboard);
  return status;
}

KeyData WaitForKey() {
  auto* keyboard = HandleProtocol<KeyCodeProtocol>(System().ConsoleInHandle);
  // A prompt that cannot be answered would lock the owner out of the machine.
  if (keyboard == nullptr) {
    const EFI_INPUT_KEY key = WaitForConsoleKey();
    return {.scan_code = key.ScanCode, .character = key.UnicodeChar};
  }
  KeyData key;
  while (Failed(AwaitWholeKey(*keyboard, key))) continue;
  return key;
}

EFI_INPUT_KEY WaitForConsoleKey() {
  EFI_INPUT_KEY key = {};
  while (Failed(AwaitConsoleKey(key))) continue;
  return key;
}

void ResetConsoleInput() {
  if (EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = System().ConIn) input->Reset(input, false);
}

bool IsSilentKey(const KeyData& key) {
  return (key.scan_code == SCAN_NULL && key.character == 0) || key.position == EfiKeyCapsLock ||
         key.position == EfiKeyNLck || key.position == EfiKeySLck;
}

}  // namespace orvo
