// The main loop of the graphical setup. In each turn it brings the screen up to date, reads one key
// and one pointer report, and runs the timers and the deferred calls. Nothing else ever runs.
#pragma once

#include <optional>
#include <vector>

#include "toolkit/application/gui_event.h"
#include "toolkit/base/clock.h"
#include "toolkit/base/watch_list.h"
#include "toolkit/input/keyboard.h"
#include "toolkit/input/listeners.h"
#include "toolkit/input/pointer_adapter.h"

namespace orvo {

class CViewNode;

class PeriodicTimer : public Watched {
 public:
  virtual void OnTick() = 0;

 protected:
  ~PeriodicTimer() = default;

 private:
  friend class CGuiApplication;

  int period_ = 1;
  Instant last_ = 0;
};

// Whatever registers itself here leaves again when it is destroyed.
class CGuiApplication {
 public:
  static CGuiApplication& Instance();

  // Both quit requests take effect at the end of the turn.
  void Run();
  void Quit() { quit_ = true; }
  bool IsQuitting() const { return quit_; }

  // The loop of a modal dialog, which shows no requested page and applies no package notifications.
  void RunNested();
  // Ends the innermost of them only.
  void QuitNested();
  bool IsNested() const { return nested_quit_ != nullptr; }
  // One nested turn, to let the screen and the user follow a long operation.
  void RunSinglePass();
  // Brings the screen up to date and does nothing else.
  void PaintNow();

  void RegisterEventHandler(GuiEventHandler& handler, GuiEvent event);
  // Fires it once at the top of the next turn, however often it is raised until then.
  void RaiseEvent(GuiEvent event) { SlotOf(event).pending = true; }
  void FireEvent(GuiEvent event);

  // A timer that has missed some periods ticks once for each.
  void AddPeriodicTimer(PeriodicTimer& timer, int period_in_milliseconds);

  // Keys and the focus.

  void AddKeyListener(KeyListener& listener) { key_listeners_.Add(listener); }
  const KeyData& GetLastKey() const { return last_key_; }
  bool HasKeyCodeProtocol() const { return keyboard_.HasKeyCodeProtocol(); }
  void DispatchKey(const KeyData& key);

  void RegisterFocusable(CViewNode& view, bool enabled);
  void ClearFocusables();
  void SetFocus(CViewNode& view);
  void FocusFirst();

  // The pointer.

  // Without a device there is no cursor.
  void SetPointerSource(PointerDeviceProtocol& device, Size screen);
  PointerAdapter* GetPointerSource() { return pointer_ ? &*pointer_ : nullptr; }
  Point GetPointerPosition() const { return pointer_position_; }
  // A button that is still held counts as pressed anew at the next report.
  void ForgetButtons() { held_ = PointerInput::kNone; }

  void AddPointerListener(PointerListener& listener) { pointer_listeners_.Add(listener); }
  void RemovePointerListener(PointerListener& listener) { pointer_listeners_.Remove(listener); }
  // Ends any press or drag, without a click.
  void CancelPointerListeners();
  void ResetHover();

 private:
  struct EventSlot {
    WatchList<GuiEventHandler> handlers;
    bool pending = false;
  };

  EventSlot& SlotOf(GuiEvent event);
  void FireIfPending(GuiEvent event);
  void RunNestedLoop(bool single_pass);
  void PollEverything();
  bool PollKeyboard();  // True when it took a key.
  void PollPointer();
  void DispatchButtons(PointerInput input);
  void TellPointerListeners(void (PointerListener::*notice)(Point));
  void RunTimers();

  bool quit_ = false;
  bool turn_busy_ = false;       // Something came in or was drawn in this turn of the main loop.
  bool timers_waited_ = false;   // For the frame of the key taken in the turn before.
  bool* nested_quit_ = nullptr;  // On the stack of the innermost nested loop.
  std::array<EventSlot, 3> events_;
  WatchList<PeriodicTimer> timers_;

  GuiKeyboard keyboard_;
  KeyData last_key_;
  WatchList<KeyListener> key_listeners_;

  std::optional<PointerAdapter> pointer_;
  Point pointer_position_;
  PointerInput held_ = PointerInput::kNone;
  WatchList<PointerListener> pointer_listeners_;
};

// Destroys the views, the fonts, the images and every singleton of the toolkit, so that another
// graphical setup can start. No loop may be running.
void ReleaseToolkit();

}  // namespace orvo
