// Knows when the engine is inside another driver, and on whose behalf. Only then may that driver
// use BrowserCallback, and only outside may the application data change.
#pragma once

#include <optional>

#include "core/setup_data/records.h"

namespace orvo {

// What a driver means when it calls back without naming a variable.
struct CallbackContext {
  EFI_HII_HANDLE hii_handle = nullptr;
  std::optional<VariableIndex> variable;
};

// For a control without a variable of its driver's, that is the formset's first.
CallbackContext ContextOf(const ControlRecord& control);

// Lives for as long as one call into a driver. Calls nest.
class DriverCall {
 public:
  enum Kind { kConfiguration, kFormCallback };

  explicit DriverCall(CallbackContext context = {}, Kind kind = kConfiguration);
  DriverCall(const DriverCall&) = delete;
  DriverCall& operator=(const DriverCall&) = delete;
  ~DriverCall();

  // The innermost; null outside any.
  static const DriverCall* Current();

  const CallbackContext& context() const { return context_; }
  Kind kind() const { return kind_; }

 private:
  CallbackContext context_;
  Kind kind_;
  const DriverCall* outer_;
};

// A driver may have changed what its forms show, strings above all, once for each call into one,
// and for each question that one has asked, by its own events, to be read anew. These are counted;
// this is the count of the last change that may have touched the package: one of its driver's, or
// one of a driver that was not named.
uint64_t LastDriverChangeOf(EFI_HII_HANDLE package);
// Without a package, any driver may have changed anything.
void NoteDriverChange(EFI_HII_HANDLE package = nullptr);

// While a driver, inside one of its calls, has its own forms shown (SendForm), the engine is
// outside any call again: those forms call back and change as any do.
class DriverCallPause {
 public:
  DriverCallPause();
  DriverCallPause(const DriverCallPause&) = delete;
  DriverCallPause& operator=(const DriverCallPause&) = delete;
  ~DriverCallPause();

 private:
  const DriverCall* paused_;
};

}  // namespace orvo
