// Waiting for the keyboard, at any task priority level: above TPL_APPLICATION, where the firmware
// refuses to wait for an event, these poll.
#pragma once

#include <optional>

#include "platform/protocols/key_code.h"
#include "platform/uefi/event.h"

namespace orvo {

// These two do not wait. A partial key counts as none.
EFI_STATUS ReadWholeKey(KeyCodeProtocol& keyboard, KeyData& key);
void DropWaitingKeys(KeyCodeProtocol& keyboard);

// Waits at most 50 ms; EFI_NOT_READY without a key. Keys that were typed ahead of it are dropped.
// Without the key-code protocol the console input serves, and without that it only waits.
EFI_STATUS ReadKeyWithTimeout(KeyData& key);

// Waits for as long as it takes, and drops nothing but partial keys.
KeyData WaitForKey();

// The same from the console input, which knows no modifiers.
EFI_INPUT_KEY WaitForConsoleKey();

// Without a console input, a wait for a key lets this much time pass instead.
inline constexpr uint64_t kWaitWithoutInput = Seconds(5);

// Until a key is pressed on the console input, or `time` is up when one is given. Where no timer
// can be made or the firmware refuses the wait, it polls, so that a loop around it never spins.
// Then `look`, when given, may read the keys; what it leaves is taken, so that the next wait waits.
void WaitForKeyOrTime(std::optional<uint64_t> time, void (*look)() = nullptr);

// Drops the keys that are waiting.
void ResetConsoleInput();

// Caps Lock, Num Lock, Scroll Lock, or a report that names no key at all.
bool IsSilentKey(const KeyData& key);

}  // namespace orvo
