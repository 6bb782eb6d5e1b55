#include "forms/callbacks/refresh_events.h"

#include <atomic>
#include <memory>

#include "forms/callbacks/control_callbacks.h"
#include "forms/callbacks/driver_call.h"
#include "forms/questions/values.h"
#include "forms/seams/graphical_front_end.h"
#include "forms/seams/text_front_end.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"

namespace orvo {
namespace {

struct RefreshEvent {
  const ControlRecord* control = nullptr;
  std::atomic<bool> signalled = false;
  Event event;
};

ModuleState<std::vector<std::unique_ptr<RefreshEvent>>> g_events;

void EFIAPI RefreshEventNotify(EFI_EVENT, void* context) {
  static_cast<RefreshEvent*>(context)->signalled = true;
}

void Refresh(const ControlRecord& control) {
  NoteDriverChange(control.hii_handle);
  RefreshControlValue(control);
  if (control.flags.interactive) {
    SaveValueBeforeCallback(&control);
    ControlCallback(control, EFI_BROWSER_ACTION_CHANGING);
  }
  FrontEnd().OnControlRefreshed(control);
  TextMode().OnControlRefreshed(control);
}

}  // namespace

EFI_STATUS CreateRefreshEvent(const ControlRecord& control) {
  const IfrOpcode group = control.question.Scope().Find(EFI_IFR_REFRESH_ID_OP);
  auto refresh = std::make_unique<RefreshEvent>();
  refresh->control = &control;
  if (!group || Failed(refresh->event.CreateInGroup(group.As<EFI_GUID>(), TPL_CALLBACK,
                                                    RefreshEventNotify, refresh.get()))) {
    return EFI_UNSUPPORTED;
  }
  g_events->push_back(std::move(refresh));
  return EFI_SUCCESS;
}

// By index, as a callback may end up changing the list.
void RefreshSignalledControls() {
  for (size_t i = 0; i < g_events->size(); ++i) {
    RefreshEvent& refresh = *(*g_events)[i];
    if (refresh.signalled.exchange(false)) Refresh(*refresh.control);
  }
}

void CloseRefreshEvents(EFI_HII_HANDLE handle) {
  std::erase_if(*g_events,
                [handle](const auto& refresh) { return refresh->control->hii_handle == handle; });
}

void CloseRefreshEvents() { g_events->clear(); }

}  // namespace orvo
