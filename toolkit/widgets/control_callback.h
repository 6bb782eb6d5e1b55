// How a control tells the application what the user did.
#pragma once

#include <functional>

#include "core/input/key_actions.h"
#include "toolkit/application/gui_host.h"
#include "toolkit/values/display_value.h"

namespace orvo {

// A key that a control does not take is reported under its action's number, so that Enter arrives
// as kActivated and Esc as kDismissed.
enum class CallbackCode : uint32_t {
  kRowFocus = 3,
  kActivated = 9,  // With the new value, where the control has one.
  kBackspace = 12,
  kDismissed = 13,
  kTimer = 23,  // Also when a pop-up within the control opens or closes.
  kFocusGained = 26,
  kFocusLost = 27,
  kPointerEntered = 28,
  kPointerLeft = 29,
  kItemFocused = 30,
  kEditing = 31,
  kTextClicked = 32,
};

constexpr CallbackCode CodeOf(KeyAction action) { return static_cast<CallbackCode>(action); }

// Values that go with kRowFocus and kTimer.
inline constexpr uint32_t kRowLeft = 3;
inline constexpr uint32_t kPopupOpened = 3001;
inline constexpr uint32_t kPopupClosed = 3002;

struct ControlReport {
  CallbackCode code;
  DisplayValue value;
  BoundRecord* item = nullptr;  // With kItemFocused.
  char16_t character = 0;       // Typed into a password field; the application may replace it.
  bool handled = false;         // The application's answer to a key.
};

// In place of a typed character, to refuse it.
inline constexpr char16_t kRefusedCharacter = 0x2000;

// The record is the control's, and may be null.
using WidgetCallback = std::function<void(BoundRecord* record, ControlReport& report)>;

}  // namespace orvo
