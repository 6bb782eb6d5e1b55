#include "toolkit/application/application.h"

#include "toolkit/application/deferred_call.h"
#include "toolkit/application/gui_host.h"
#include "toolkit/input/focus_manager.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {

void CGuiApplication::Run() {
  quit_ = false;
  while (!quit_) {
    PollEverything();
    Host().ShowRequestedPage();
    Host().ApplyPackageNotifications();
    CDeferredCallList::Instance().RunPending();
    if (pointer_) pointer_->Service();
    if (!std::exchange(turn_busy_, false)) Host().WorkWhileIdle();
  }
}

void CGuiApplication::RunNested() { RunNestedLoop(/*single_pass=*/false); }

void CGuiApplication::RunSinglePass() { RunNestedLoop(/*single_pass=*/true); }

void CGuiApplication::RunNestedLoop(bool single_pass) {
  bool quit = single_pass;
  bool* const outer = std::exchange(nested_quit_, &quit);
  // As in the outer loop, no frame is painted and no key taken before the work that the turn so
  // far has put off is done.
  CDeferredCallList::Instance().RunPending();
  do {
    PollEverything();
    CDeferredCallList::Instance().RunPending();
  } while (!quit);
  nested_quit_ = outer;
}

void CGuiApplication::QuitNested() {
  if (nested_quit_ != nullptr) *nested_quit_ = true;
}

void CGuiApplication::PaintNow() {
  FireIfPending(GuiEvent::kLayout);
  FireIfPending(GuiEvent::kPaint);
}

void CGuiApplication::PollEverything() {
  PaintNow();
  FireIfPending(GuiEvent::kAnimation);
  const bool took_key = PollKeyboard();
  PollPointer();
  // The frame of a key is painted before the timers that fell due with it, which wait one turn.
  if (took_key && !std::exchange(timers_waited_, true)) return;
  timers_waited_ = false;
  RunTimers();
}

CGuiApplication::EventSlot& CGuiApplication::SlotOf(GuiEvent event) {
  return events_[static_cast<size_t>(event) - static_cast<size_t>(GuiEvent::kLayout)];
}

void CGuiApplication::RegisterEventHandler(GuiEventHandler& handler, GuiEvent event) {
  SlotOf(event).handlers.Add(handler);
}

void CGuiApplication::FireEvent(GuiEvent event) {
  turn_busy_ = true;
  SlotOf(event).handlers.ForEach([event](GuiEventHandler& handler) { handler.OnEvent(event); });
}

void CGuiApplication::FireIfPending(GuiEvent event) {
  if (std::exchange(SlotOf(event).pending, false)) FireEvent(event);
}

void CGuiApplication::AddPeriodicTimer(PeriodicTimer& timer, int period_in_milliseconds) {
  timer.period_ = std::max(period_in_milliseconds, 1);
  timer.last_ = NowInMilliseconds();
  timers_.Add(timer);
}

void CGuiApplication::RunTimers() {
  const Instant now = NowInMilliseconds();
  const auto is_due = [now](const PeriodicTimer& timer) {
    return now - timer.last_ >= timer.period_;
  };
  if (!timers_.Any(is_due)) return;
  timers_.ForEach([&is_due](PeriodicTimer& due) {
    // The time is booked first, for a tick may open a dialog whose loop comes here again.
    for (const WeakRef timer(&due); timer && is_due(*timer);) {
      timer->last_ += timer->period_;
      timer->OnTick();
    }
  });
}

bool CGuiApplication::PollKeyboard() {
  const std::optional<KeyData> key = keyboard_.ReadKey();
  if (key) DispatchKey(*key);
  return key.has_value();
}

void CGuiApplication::DispatchKey(const KeyData& key) {
  turn_busy_ = true;
  last_key_ = key;
  const KeyAction action = HookMapKeyAction(key);
  key_listeners_.ForEach([action](KeyListener& listener) { listener.OnKey(action); });
}

void CGuiApplication::RegisterFocusable(CViewNode& view, bool enabled) {
  CFocusManager::Instance().AddFocusable(view, enabled);
}

void CGuiApplication::ClearFocusables() { CFocusManager::Instance().Clear(); }

void CGuiApplication::SetFocus(CViewNode& view) { CFocusManager::Instance().SetFocus(view); }

void CGuiApplication::FocusFirst() { CFocusManager::Instance().FocusFirst(); }

void CGuiApplication::SetPointerSource(PointerDeviceProtocol& device, Size screen) {
  pointer_.emplace(device, screen);
  if (CViewNode* cursor = CRedrawManager::Instance().GetCursorView()) cursor->SetVisible(true);
}

void CGuiApplication::PollPointer() {
  const std::optional<PointerState> state = pointer_ ? pointer_->ReadPointerState() : std::nullopt;
  if (!state) return;
  turn_busy_ = true;
  if (state->input == PointerInput::kWheelUp) return DispatchKey({.scan_code = SCAN_UP});
  if (state->input == PointerInput::kWheelDown) return DispatchKey({.scan_code = SCAN_DOWN});

  pointer_position_ = state->position;
  // Before the buttons, whose handlers may run a dialog in which the pointer moves on.
  if (CViewNode* cursor = CRedrawManager::Instance().GetCursorView()) {
    cursor->SetPosition(pointer_position_);
  }
  DispatchButtons(state->input);
}

void CGuiApplication::DispatchButtons(PointerInput input) {
  const PointerInput before = std::exchange(held_, input);
  if (input == PointerInput::kTertiary) {
    TellPointerListeners(&PointerListener::OnTertiaryDown);
  } else if (input == before) {
    return TellPointerListeners(&PointerListener::OnMove);
  } else if (input == PointerInput::kPrimary) {
    TellPointerListeners(&PointerListener::OnPrimaryDown);
  } else if (input == PointerInput::kSecondary) {
    TellPointerListeners(&PointerListener::OnSecondaryDown);
  }
  if (before == PointerInput::kPrimary) TellPointerListeners(&PointerListener::OnPrimaryUp);
  if (before == PointerInput::kSecondary) TellPointerListeners(&PointerListener::OnSecondaryUp);
  if (input != PointerInput::kNone) return;
  // A drag whose release got lost, as when the pressed view was removed, must not go on.
  CancelPointerListeners();
  TellPointerListeners(&PointerListener::OnMove);
}

void CGuiApplication::TellPointerListeners(void (PointerListener::*notice)(Point)) {
  pointer_listeners_.ForEach(
      [&](PointerListener& listener) { (listener.*notice)(pointer_position_); });
}

void CGuiApplication::CancelPointerListeners() {
  pointer_listeners_.ForEach([](PointerListener& listener) { listener.OnCancel(); });
}

void CGuiApplication::ResetHover() {
  pointer_listeners_.ForEach([](PointerListener& listener) { listener.ResetHover(); });
}

}  // namespace orvo
