#include "forms/callbacks/control_callbacks.h"

#include "core/strings/text_tools.h"
#include "forms/actions/form_actions.h"
#include "forms/callbacks/callback_value.h"
#include "forms/config/config_access.h"
#include "forms/model/lookup.h"
#include "forms/questions/values.h"
#include "forms/seams/graphical_front_end.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

// What was there before an edit. For an order that is the whole variable, as an edit moves others.
struct SavedValue {
  void Wipe() {
    WipeBytes(bytes);
    bytes.clear();
  }
  void WipeString() {
    if (typed_password) ClearAndFreeString(*typed_password);
    typed_password.reset();
  }

  VariableIndex variable = 0;
  size_t offset = 0;
  std::vector<uint8_t> bytes;
  std::optional<std::u16string> typed_password;
};

struct CallbackState {
  SavedValue saved;
  bool discarded = false;  // The driver had its form discarded, so its value is not wanted.
};

ModuleState<CallbackState> g_state;

// Takes the saved value, and wipes it whichever way the callback ends.
class PendingEdit {
 public:
  explicit PendingEdit(const ControlRecord& control) : control_(control) {
    std::swap(saved_.bytes, g_state->saved.bytes);
    saved_.typed_password = g_state->saved.typed_password;
    g_state->saved.WipeString();
    if (g_state->saved.variable != control.variable ||
        g_state->saved.offset != control.value_offset) {
      saved_.Wipe();
    }
  }
  PendingEdit(const PendingEdit&) = delete;
  PendingEdit& operator=(const PendingEdit&) = delete;
  ~PendingEdit() {
    saved_.Wipe();
    saved_.WipeString();
  }

  const std::optional<std::u16string>& typed_password() const { return saved_.typed_password; }

  // An edit of an order cannot be made again from its value alone, so it stands unless refused.
  void UndoForCallback() const {
    if (!saved_.bytes.empty() && !IsOrderVariable(control_.variable)) {
      UpdateControlValue(control_, saved_.bytes);
    }
  }

  void UndoAfterRefusal() const {
    if (IsOrderVariable(control_.variable)) {
      AccessVariableCache(kWrite, Caches().edited, control_.variable, 0, saved_.bytes);
    }
  }

 private:
  const ControlRecord& control_;
  SavedValue saved_;
};

bool IsControlAction(EFI_BROWSER_ACTION action) {
  return action != EFI_BROWSER_ACTION_CHANGED && action != EFI_BROWSER_ACTION_SUBMITTED;
}

EFI_STATUS CallDriver(CallbackContext context, EFI_BROWSER_ACTION action, EFI_QUESTION_ID question,
                      IfrType type, void* value, EFI_BROWSER_ACTION_REQUEST& request) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
  const EFI_STATUS status = LocateConfigAccess(context.hii_handle, access);
  if (Failed(status)) return status;
  const DriverCall call(context, DriverCall::kFormCallback);
  return access->Callback(access, action, question, type, value, &request);
}

bool SubmitShownForm() {
  const std::optional<PageNumber> page = FrontEnd().ShownPageNumber();
  const EFI_STATUS status = page ? SubmitFormValues(*page) : EFI_SUCCESS;
  if (!Failed(status)) return true;
  DebugPrint("Cannot submit a form: %r\n", status);
  ReportFailedSave();
  return false;
}

void DiscardShownForm() {
  g_state->discarded = true;
  if (const std::optional<PageNumber> page = FrontEnd().ShownPageNumber()) DiscardFormValues(*page);
}

}  // namespace

void SaveValueBeforeCallback(const ControlRecord* control) {
  SavedValue& saved = g_state->saved;
  saved.Wipe();
  if (control == nullptr || !control->flags.interactive) return;
  saved.variable = control->variable;
  saved.offset = control->value_offset;
  if (IsOrderVariable(control->variable)) {
    const ByteView order = CachedBytes(control->variable);
    saved.bytes.assign(order.begin(), order.end());
  } else {
    saved.bytes.resize(control->value_width);
    ReadControlValue(*control, saved.bytes);
  }
}

void SaveStringBeforeCallback(const ControlRecord& control, std::u16string_view typed_password) {
  g_state->saved.WipeString();
  if (!control.flags.interactive) return;
  g_state->saved.typed_password = typed_password.substr(0, control.value_width / sizeof(char16_t));
}

EFI_STATUS ControlCallback(const ControlRecord& target, EFI_BROWSER_ACTION action) {
  // A request may open a dialog, under which the record may be replaced.
  const ControlRecord control = target;
  const PendingEdit edit(control);
  if (!IsControlAction(action)) return EFI_UNSUPPORTED;
  if (control.hii_handle == nullptr || !IsQuestion(control.question)) return EFI_SUCCESS;

  CallbackValue value(control);
  const auto invoke = [&](EFI_BROWSER_ACTION next) {
    return InvokeFormCallback(ContextOf(control), control.question_id, value.type(), value.data(),
                              next);
  };
  if (action == EFI_BROWSER_ACTION_FORM_OPEN) return invoke(action);

  value.Load(edit.typed_password());
  edit.UndoForCallback();
  g_state->discarded = false;
  const EFI_STATUS status = invoke(action);
  const bool changing = action == EFI_BROWSER_ACTION_CHANGING;
  const bool accepted = status == EFI_SUCCESS || (changing && status == EFI_UNSUPPORTED);
  if (!accepted && status != EFI_NOT_FOUND) {
    edit.UndoAfterRefusal();
    return status;
  }
  if (!std::exchange(g_state->discarded, false)) value.Store();
  if (!changing || !accepted || control.type == ControlType::kRef) return status;
  invoke(EFI_BROWSER_ACTION_CHANGED);
  return EFI_SUCCESS;
}

void RunAllControlCallbacks(EFI_BROWSER_ACTION action) {
  SaveValueBeforeCallback(nullptr);
  ForEachControl([action](const ControlRecord& control) {
    if (control.flags.interactive) ControlCallback(control, action);
  });
}

EFI_STATUS RefControlCallback(const ControlRecord& control, EFI_BROWSER_ACTION action) {
  std::array<uint8_t, sizeof(EFI_HII_REF)> value = {};
  CopyBytes(value, BytesOf(control.prompt));
  return InvokeFormCallback(ContextOf(control), control.question_id, EFI_IFR_TYPE_OTHER,
                            value.data(), action);
}

EFI_STATUS NotifyQuestionChanged(EFI_HII_HANDLE handle, EFI_QUESTION_ID question, uint64_t value) {
  std::array<uint8_t, sizeof(EFI_HII_REF)> bytes = {};
  CopyBytes(bytes, BytesOf(value));
  EFI_BROWSER_ACTION_REQUEST ignored = EFI_BROWSER_ACTION_REQUEST_NONE;
  return CallDriver({handle}, EFI_BROWSER_ACTION_CHANGED, question, EFI_IFR_TYPE_NUM_SIZE_64,
                    bytes.data(), ignored);
}

EFI_STATUS InvokeFormCallback(CallbackContext context, EFI_QUESTION_ID question, IfrType type,
                              void* value, EFI_BROWSER_ACTION action) {
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
  const EFI_STATUS status = CallDriver(context, action, question, type, value, request);
  return Failed(status) ? status : ApplyActionRequest(request);
}

EFI_STATUS ApplyActionRequest(EFI_BROWSER_ACTION_REQUEST request) {
  switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET:
      FrontEnd().OpenResetNoSaveDialog();
      break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT:
      FrontEnd().OpenSaveExitDialog();
      break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT:
      FrontEnd().OpenExitNoSaveDialog();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
      if (SubmitShownForm()) FrontEnd().GoBackOrExit();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
      DiscardShownForm();
      FrontEnd().GoBackOrExit();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY:
      SubmitShownForm();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD:
      DiscardShownForm();
      break;
    default:
      break;
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
