// Waiting for the keyboard, at any task priority level: above TPL_APPLICATION, where the firmware
// refuses to wait for an event, these poll.
#pragma once

#include "platform/protocols/key_code.h"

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

// Drops the keys that are waiting.
void ResetConsoleInput();

// Caps Lock, Num Lock, Scroll Lock, or a report that names no key at all.
bool IsSilentKey(const KeyData& key);

}  // namespace orvo
