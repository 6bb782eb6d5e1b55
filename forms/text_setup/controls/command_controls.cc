#include "forms/text_setup/controls/command_controls.h"

#include "core/engine/engine_state.h"
#include "core/text_ui/text_fitting.h"
#include "forms/actions/form_actions.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/conditions/condition_tests.h"
#include "forms/config/config_access.h"
#include "forms/text_setup/special_rows.h"

namespace orvo {

std::optional<size_t> CommandControl::GetControlHeight(const FrameLayoutEntry*) {
  return RowsOf(Prompt(), area_);
}

void CommandControl::DrawRow() { DrawText(area_, Prompt(), PromptAttribute(focused_)); }

EFI_STATUS CommandControl::HandleInput(const ActionData& action) {
  return action.Meaning() == KeyAction::kEnter ? Select() : EFI_UNSUPPORTED;
}

void RefControl::DrawRow() {
  CommandControl::DrawRow();
  WriteTextAt(LessBy(area_.column, kFrameMargin), area_.row, u"►", PromptAttribute(focused_));
}

EFI_STATUS RefControl::Select() {
  const PageNumber destination = record_.destination_page;
  Report(GoToPage{destination});
  SaveValueBeforeCallback(nullptr);
  if (!DriverAccepts()) {
    Report(GoToPage{record_.page});
    return EFI_ABORTED;
  }
  HandleSpecialControl(record_);
  // A controller that must be configured has its driver's form shown.
  if (record_.destination_page != destination) Report(GoToPage{record_.destination_page});
  return EFI_SUCCESS;
}

TextLineControl::TextLineControl(Text prompt, Text help) {
  Adopt({.hii_handle = OwnPackage(),
         .type = ControlType::kTextLine,
         .prompt = StringId(prompt),
         .help = StringId(help)});
}

EFI_STATUS TextLineControl::Select() {
  Report(ChosenItem{0});
  return EFI_SUCCESS;
}

EFI_STATUS ActionControl::Select() {
  if (record_.flags.reset_required) Engine().DefaultsLoadedFlag = true;
  RouteActionConfig(record_);
  SaveValueBeforeCallback(&record_);
  return DriverAccepts() ? EFI_SUCCESS : EFI_ABORTED;
}

EFI_STATUS ActionControl::Refresh() {
  if (!record_.flags.interactive || SuppressIfTestValue(record_) != kLiveActionValue) {
    return EFI_SUCCESS;
  }
  return RefControlCallback(record_, EFI_BROWSER_ACTION_CHANGING);
}

EFI_STATUS ResetButtonControl::Select() {
  const uint16_t store = record_.question.As<EFI_IFR_RESET_BUTTON>().DefaultId;
  return Failed(ApplyDefaultStore(record_, store)) ? EFI_ABORTED : EFI_SUCCESS;
}

}  // namespace orvo
