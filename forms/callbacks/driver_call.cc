#include "forms/callbacks/driver_call.h"

#include "forms/model/application_data.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct DriverCalls {
  const DriverCall* current = nullptr;
  uint64_t changes = 0;
};

ModuleState<DriverCalls> g_calls;

// Returns the call whose context held until now.
const DriverCall* SetCallbackContext(const DriverCall* call) {
  return std::exchange(g_calls->current, call);
}

}  // namespace

CallbackContext ContextOf(const ControlRecord& control) {
  const FormsetEntry* entry = FindFormsetEntry(control.hii_handle);
  if (entry == nullptr) return {control.hii_handle};
  if (control.value_width != 0 && control.variable != entry->memory_variable) {
    return {control.hii_handle, control.variable};
  }
  if (entry->variables.empty()) return {control.hii_handle};
  return {control.hii_handle, entry->variables.front()};
}

DriverCall::DriverCall(CallbackContext context, Kind kind)
    : context_(context), kind_(kind), outer_(SetCallbackContext(this)) {
  NoteDriverChange();
}

DriverCall::~DriverCall() { SetCallbackContext(outer_); }

const DriverCall* DriverCall::Current() { return g_calls->current; }

uint64_t DriverChangesSoFar() { return g_calls->changes; }

void NoteDriverChange() { ++g_calls->changes; }

DriverCallPause::DriverCallPause() : paused_(SetCallbackContext(nullptr)) {}

DriverCallPause::~DriverCallPause() { SetCallbackContext(paused_); }

}  // namespace orvo
