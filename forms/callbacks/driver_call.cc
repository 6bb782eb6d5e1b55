#include "forms/callbacks/driver_call.h"

#include <algorithm>
#include <vector>

#include "forms/model/application_data.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct PackageChange {
  EFI_HII_HANDLE package;
  uint64_t at;
};

struct DriverCalls {
  const DriverCall* current = nullptr;
  uint64_t changes = 0;
  uint64_t unnamed_change_at = 0;
  std::vector<PackageChange> last_changes;  // One for each package that has been named.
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
  NoteDriverChange(context.hii_handle);
}

DriverCall::~DriverCall() { SetCallbackContext(outer_); }

const DriverCall* DriverCall::Current() { return g_calls->current; }

uint64_t LastDriverChangeOf(EFI_HII_HANDLE package) {
  const DriverCalls& calls = *g_calls;
  const auto last = std::ranges::find(calls.last_changes, package, &PackageChange::package);
  const uint64_t named = last != calls.last_changes.end() ? last->at : 0;
  return std::max(named, calls.unnamed_change_at);
}

void NoteDriverChange(EFI_HII_HANDLE package) {
  DriverCalls& calls = *g_calls;
  const uint64_t at = ++calls.changes;
  if (package == nullptr) {
    calls.unnamed_change_at = at;
    return;
  }
  const auto last = std::ranges::find(calls.last_changes, package, &PackageChange::package);
  if (last != calls.last_changes.end()) {
    last->at = at;
  } else {
    calls.last_changes.push_back({package, at});
  }
}

DriverCallPause::DriverCallPause() : paused_(SetCallbackContext(nullptr)) {}

DriverCallPause::~DriverCallPause() { SetCallbackContext(paused_); }

}  // namespace orvo
