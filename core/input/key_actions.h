// Keys and clicks as the few actions that controls understand, in text mode and in the toolkit.
#pragma once

#include "platform/protocols/key_code.h"
#include "platform/protocols/pointer_device.h"

namespace orvo {

enum class KeyAction : uint32_t {
  kNone = 0,
  kLeft = 1,
  kRight = 2,
  kUp = 3,
  kDown = 4,
  kPageUp = 5,
  kPageDown = 6,
  kTab = 7,
  kShiftTab = 8,
  kEnter = 9,
  kPlus = 10,
  kMinus = 11,
  kBackspace = 12,
  kEscape = 13,
  kLetter = 14,
  kDigit = 15,
  kHelpUp = 16,
  kHelpDown = 17,
  kHome = 18,
  kEnd = 19,
  kClick = 20,
  kPress = 21,
  kDrag = 22,
  kSpace = 24,
};

// A click on the text screen.
struct PointerRecord {
  uint32_t row = 0;
  uint32_t column = 0;
  PointerButtons click = PointerButtons::kNone;
};

// In a pattern for MatchShiftState, each of these accepts either key of its pair.
inline constexpr uint32_t kEitherShift = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;
inline constexpr uint32_t kEitherControl = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
inline constexpr uint32_t kEitherAlt = EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED;
inline constexpr uint32_t kEitherLogo = EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED;
inline constexpr uint32_t kNoModifiers = 0;

// Whether exactly the modifiers of the pattern are held.
bool MatchShiftState(uint32_t shift_state, uint32_t pattern);

// The default handlers of HOOK_MAP_KEY_ACTION and HOOK_MAP_MOUSE_ACTION.
KeyAction MapKeyToAction(KeyData key);
KeyAction MapMouseToAction(const PointerRecord& pointer);

KeyAction HookMapKeyAction(const KeyData& key);
KeyAction HookMapMouseAction(const PointerRecord& pointer);

}  // namespace orvo
