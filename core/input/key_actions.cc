#include "core/input/key_actions.h"

#include "core/hooks/hooks.h"
#include "core/strings/characters.h"

namespace orvo {
namespace {

struct KeyActionEntry {
  KeyAction action;
  char16_t character;
  ScanCode scan_code = SCAN_NULL;
  uint32_t modifiers = kNoModifiers;
};

constexpr KeyActionEntry kKeyActions[] = {
    {KeyAction::kEnter, u'\r'},
    {KeyAction::kTab, u'\t'},
    {KeyAction::kShiftTab, u'\t', SCAN_NULL, kEitherShift},
    {KeyAction::kBackspace, u'\b'},
    {KeyAction::kMinus, u'-'},
    {KeyAction::kSpace, u' '},
    {KeyAction::kPlus, u'+'},
    {KeyAction::kLeft, 0, SCAN_LEFT},
    {KeyAction::kRight, 0, SCAN_RIGHT},
    {KeyAction::kUp, 0, SCAN_UP},
    {KeyAction::kDown, 0, SCAN_DOWN},
    {KeyAction::kEscape, 0, SCAN_ESC},
    {KeyAction::kPageUp, 0, SCAN_PAGE_UP},
    {KeyAction::kPageDown, 0, SCAN_PAGE_DOWN},
    {KeyAction::kHelpUp, u'k'},
    {KeyAction::kHelpDown, u'm'},
    {KeyAction::kHome, 0, SCAN_HOME},
    {KeyAction::kEnd, 0, SCAN_END},
};

}  // namespace

bool MatchShiftState(uint32_t shift_state, uint32_t pattern) {
  for (const uint32_t pair : {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo}) {
    if ((pattern & pair) == pair && (shift_state & pair)) shift_state |= pair;
  }
  return ((shift_state ^ pattern) & ~EFI_SHIFT_STATE_VALID) == 0;
}

KeyAction MapKeyToAction(KeyData key) {
  for (const KeyActionEntry& entry : kKeyActions) {
    if (key.character == entry.character && key.scan_code == entry.scan_code &&
        MatchShiftState(key.shift_state, entry.modifiers)) {
      return entry.action;
    }
  }
  if (IsLetter(key.character)) return KeyAction::kLetter;
  return IsDigit(key.character) ? KeyAction::kDigit : KeyAction::kNone;
}

KeyAction MapMouseToAction(const PointerRecord& pointer) {
  switch (pointer.click) {
    case PointerButtons::kSecondary:
      return KeyAction::kEscape;
    case PointerButtons::kClick:
      return KeyAction::kClick;
    case PointerButtons::kDoubleClick:
      return KeyAction::kEnter;
    case PointerButtons::kPrimary:
      return KeyAction::kPress;
    case PointerButtons::kDrag:
      return KeyAction::kDrag;
    default:
      return KeyAction::kNone;
  }
}

KeyAction HookMapKeyAction(const KeyData& key) {
  return CallHookWithRecord(HOOK_MAP_KEY_ACTION, MapKeyToAction, key);
}

KeyAction HookMapMouseAction(const PointerRecord& pointer) {
  return CallHookWithRecord(HOOK_MAP_MOUSE_ACTION, MapMouseToAction, pointer);
}

}  // namespace orvo
