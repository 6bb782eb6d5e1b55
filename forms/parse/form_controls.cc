#include "forms/parse/form_controls.h"

#include "forms/callbacks/refresh_events.h"
#include "forms/model/application_data.h"
#include "forms/model/opcodes.h"
#include "forms/parse/question_defaults.h"
#include "forms/questions/accessors.h"

namespace orvo {
namespace {

constexpr size_t kControlLimit = 0xFFFD;

constexpr std::pair<IfrCode, ControlType> kControlTypes[] = {
    {EFI_IFR_ONE_OF_OP, ControlType::kOneOf},
    {EFI_IFR_CHECKBOX_OP, ControlType::kCheckbox},
    {EFI_IFR_NUMERIC_OP, ControlType::kNumeric},
    {EFI_IFR_SUBTITLE_OP, ControlType::kSubtitle},
    {EFI_IFR_TEXT_OP, ControlType::kText},
    {EFI_IFR_REF_OP, ControlType::kRef},
    {EFI_IFR_ACTION_OP, ControlType::kAction},
    {EFI_IFR_STRING_OP, ControlType::kString},
    {EFI_IFR_PASSWORD_OP, ControlType::kPassword},
    {EFI_IFR_DATE_OP, ControlType::kDate},
    {EFI_IFR_TIME_OP, ControlType::kTime},
    {EFI_IFR_ORDERED_LIST_OP, ControlType::kOrderedList},
    {EFI_IFR_RESET_BUTTON_OP, ControlType::kResetButton},
    {EFI_IFR_INCONSISTENT_IF_OP, ControlType::kInconsistentIf},
    {EFI_IFR_NO_SUBMIT_IF_OP, ControlType::kNoSubmitIf},
    {EFI_IFR_RULE_OP, ControlType::kRule},
    {EFI_IFR_LOCKED_OP, ControlType::kMarker},
    {EFI_IFR_MODAL_TAG_OP, ControlType::kMarker},
};

std::optional<ControlType> ControlTypeOf(IfrOpcode opcode) {
  for (const auto& [code, type] : kControlTypes) {
    if (code == opcode.code()) return type;
  }
  return std::nullopt;
}

bool HasReadOrWrite(IfrOpcode question) {
  const IfrScope scope = question.Scope();
  return scope.Find(EFI_IFR_MAP_OP) || scope.Find(EFI_IFR_READ_OP) || scope.Find(EFI_IFR_WRITE_OP);
}

void ReadIds(IfrOpcode opcode, ControlRecord& control) {
  if (IsCheck(opcode) || control.type == ControlType::kMarker) return;
  if (control.type == ControlType::kRule) {
    control.question_id = opcode.As<EFI_IFR_RULE>().RuleId;
    return;
  }
  const auto header = opcode.As<EFI_IFR_QUESTION_HEADER>();
  control.prompt = header.Header.Prompt;
  if (control.type != ControlType::kSubtitle) control.help = header.Header.Help;
  if (IsQuestion(opcode)) control.question_id = header.QuestionId;
  if (control.type == ControlType::kResetButton) {
    control.question_id = opcode.As<EFI_IFR_RESET_BUTTON>().DefaultId;
  }
}

void ReadQuestion(const FormsetContext& context, const PageRecord& page, ControlRecord& control) {
  control.value_width = OpcodeValueWidth(control.question);
  CollectQuestionDefaults(control);
  control.flags.has_read_write = page.flags.standard_map && HasReadOrWrite(control.question);
  if (control.type == ControlType::kCheckbox) control.type = CheckboxControlType(control);
  if (control.type == ControlType::kRef) {
    const EFI_FORM_ID form = control.question.As<EFI_IFR_REF4>().FormId;
    control.destination_page = form != 0 ? context.forms.PageNumberForFormId(form) : page.number;
  }
}

ControlRecord ReadControl(const FormsetContext& context, const PageRecord& page, IfrOpcode opcode) {
  ControlRecord control{.hii_handle = page.hii_handle,
                        .type = ControlTypeOf(opcode).value_or(ControlType::kMarker),
                        .flags = {.visible = 1},
                        .page = page.number,
                        .package = context.entry.package,
                        .condition = OutermostCondition(opcode)};
  (IsCheck(opcode) ? control.check : control.question) = opcode;
  ReadIds(opcode, control);
  if (IsQuestion(opcode)) ReadQuestion(context, page, control);
  return control;
}

// Gives the control its storage and its address.
ControlRecord& Place(const FormsetContext& context, const PageRecord& page, ControlRecord control) {
  const RetiredRecords::Control earlier = context.entry.retired.TakeControl(page.form_id, control);
  if (IsQuestion(control.question) && !context.varstores.BindQuestion(control) &&
      control.value_width != 0) {
    KeepValueInMemory(context.entry, control, earlier.slot);
  }
  if (earlier.record == nullptr) return AppendControlRecord(std::move(control));
  return *earlier.record = std::move(control);
}

}  // namespace

std::vector<IfrOpcode> ControlOpcodes(IfrOpcode form) {
  std::vector<IfrOpcode> opcodes;
  IfrOpcode after_control;  // Set while inside a control's own scope.
  for (const IfrOpcode opcode : form.Scope()) {
    if (opcode == after_control) after_control = {};
    const std::optional<ControlType> type = ControlTypeOf(opcode);
    if (!type || (after_control && !IsCheck(opcode))) continue;
    opcodes.push_back(opcode);
    // What a subtitle or a marker encloses belongs to the form.
    if (!after_control && type != ControlType::kSubtitle && type != ControlType::kMarker) {
      after_control = opcode.AfterScope();
    }
  }
  return opcodes;
}

void ParseFormControls(const FormsetContext& context, IfrOpcode form,
                       std::span<const IfrOpcode> opcodes, PageRecord& page) {
  page.controls.reserve(opcodes.size());
  bool locked = false;
  for (const IfrOpcode opcode : opcodes) {
    locked |= opcode.code() == EFI_IFR_LOCKED_OP;
    page.flags.modal |= opcode.code() == EFI_IFR_MODAL_TAG_OP;

    ControlRecord& control = Place(context, page, ReadControl(context, page, opcode));
    control.key = static_cast<uint16_t>(opcode.CountFrom(form));
    control.flags.read_only |= locked;
    if (control.flags.has_refresh_group) CreateRefreshEvent(control);
    page.controls.push_back(&control);
  }
  if (opcodes.size() > kControlLimit) ReportParseLimit(u"Reached KUB Maximum supported Controls");
}

}  // namespace orvo
