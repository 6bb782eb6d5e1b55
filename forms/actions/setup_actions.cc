#include "forms/actions/setup_actions.h"

#include "core/boot/bbs_questions.h"
#include "core/boot/cached_orders.h"
#include "core/boot/commit.h"
#include "core/boot/legacy_order.h"
#include "core/defaults/defaults_caches.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/variables/variable_storage.h"
#include "forms/actions/form_actions.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/config/driver_answers.h"
#include "forms/model/lookup.h"
#include "forms/questions/values.h"
#include "forms/seams/text_front_end.h"
#include "platform/protocols/boot_manager.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

bool Confirm(const MessageBoxPrompt& prompt) {
  return ShowConfirmationBox(prompt, BoxType::kYesNo) == kFirstButton;
}

bool Declined(const MessageBoxPrompt* prompt) { return prompt != nullptr && !Confirm(*prompt); }

bool IsNeverDefaulted(VariableIndex index) {
  switch (index) {
    case var::kLanguage:
    case var::kUserDefaults:
    case var::kDriveSecurity:
    case var::kDeleteBootOption:
    case var::kDeleteBootRows:
    case var::kLegacyGroupCount:
    case var::kLegacyDeviceCount:
    case var::kDeleteDriverRows:
    case var::kDeleteDriverOption:
      return true;
    default:
      return false;
  }
}

void LoadDefaultOrder(VariableIndex index, ByteView order) {
  if (index == var::kLegacyDevOrder) {
    SortLegacyDevOrderByBootOrder(Caches().edited[index], order);
  } else if (!Failed(ReplaceCachedVariable(index, order))) {
    SettleCachedOrder(index == var::kBootOrder ? BootOptions() : DriverOptions());
  }
}

bool DriverLoadsDefault(const ControlRecord& control) {
  if (!control.flags.interactive) return false;
  const EFI_STATUS status = ControlCallback(control, EFI_BROWSER_ACTION_DEFAULT_STANDARD);
  return status != EFI_UNSUPPORTED && status != EFI_NOT_FOUND;
}

void LoadControlDefault(const ControlRecord& control, const VariableCache& defaults) {
  if (control.type == ControlType::kPassword || DriverLoadsDefault(control)) return;
  const VariableIndex index = control.variable;
  if (control.value_width == 0 || control.flags.default_is_expression || IsNeverDefaulted(index) ||
      index >= std::min(defaults.size(), Caches().edited.size())) {
    return;
  }
  const ByteView value = Clip(defaults[index].view(), control.value_offset, control.value_width);
  if (value.size() < control.value_width) return;
  if (IsOrderVariable(index)) return LoadDefaultOrder(index, defaults[index].view());
  // Were only this question written to a variable that does not exist, a save would store a stub.
  if (CachedBytes(index).empty()) ReplaceCachedVariable(index, defaults[index].view());
  AccessVariableCache(kWrite, Caches().edited, index, control.value_offset, value);
}

void ForgetUnsavedReset() {
  if (!Engine().SettingsSavedFlag) Engine().DefaultsLoadedFlag = false;
}

}  // namespace

EFI_STATUS DiscardChanges(const MessageBoxPrompt* prompt) {
  if (Declined(prompt)) return EFI_ABORTED;
  FreeVariableSnapshot();
  TakeDroppedEdits();  // Discarded with the rest.
  EFI_STATUS status = LoadVariableCache(&Caches().standard_defaults);
  if (StoredLanguageCopy()) {
    status = FirstError(status, WriteVariableByIndex(var::kLanguage, StoredLanguageCopy().view()));
  }
  CallHook(HOOK_CHANGES_DISCARDED);
  StoreLegacyDeviceCount();
  ForgetUnsavedReset();
  RunAllControlCallbacks(EFI_BROWSER_ACTION_RETRIEVE);
  TextMode().OnValuesReplaced();
  return FirstError(status, SignalProtocolEvent(CHANGES_DISCARDED_GUID));
}

void LoadDefaults(const VariableCache& defaults, const MessageBoxPrompt* prompt) {
  if (Declined(prompt)) return;
  SaveValueBeforeCallback(nullptr);
  ForEachControl([&](const ControlRecord& control) { LoadControlDefault(control, defaults); });
  {
    // Those who listen may set further values through BrowserCallback.
    const DriverCall call({}, DriverCall::kFormCallback);
    SignalProtocolEvent(DEFAULTS_LOADED_GUID);
  }
  StoreLegacyDeviceCount();
  Engine().DefaultsLoadedFlag = true;
  CallHook(HOOK_DEFAULTS_LOADED);
  TextMode().OnValuesReplaced();
}

bool SaveChangedVariables(const MessageBoxPrompt* prompt) {
  if (Declined(prompt)) return false;
  const EFI_STATUS status = CommitChangedVariables();
  // A check that blocks the save has shown its own message.
  if (Failed(status) && status != EFI_ABORTED) ReportFailedSave();
  return !Failed(status);
}

bool SaveChanges() {
  if (!SaveChangedVariables(&kSaveAndResetPrompt)) return false;
  Engine().SettingsSavedFlag = true;
  Engine().DefaultsLoadedFlag = true;
  return true;
}

bool ExitWithoutSaving() {
  if (!Confirm(kExitWithoutSavingPrompt)) return false;
  DiscardChanges();
  Engine().SettingsSavedFlag = false;
  return true;
}

}  // namespace orvo
