#include "forms/questions/accessors.h"

#include "forms/model/opcodes.h"

namespace orvo {
namespace {

constexpr EFI_GUID kCheckboxTagGuid = Guid("7FDE1BF0-D936-4E50-AEF6-56A16D461CB6");

// In the order in which a NUMERIC holds them.
enum Bound { kMinimum, kMaximum, kStep };

uint64_t BoundOf(IfrOpcode question, Bound bound) {
  const auto length = [bound](auto text) -> uint64_t {
    if (bound == kStep) return 0;
    return bound == kMinimum ? text.MinSize : text.MaxSize;
  };
  switch (question.code()) {
    case EFI_IFR_NUMERIC_OP: {
      const size_t width = OpcodeValueWidth(question);
      return NumberIn(Clip(question.After<EFI_IFR_NUMERIC>(), bound * width, width));
    }
    case EFI_IFR_PASSWORD_OP:
      return length(question.As<EFI_IFR_PASSWORD>());
    case EFI_IFR_STRING_OP:
      return length(question.As<EFI_IFR_STRING>());
    default:
      return 0;
  }
}

}  // namespace

EFI_STRING_ID QuestionPromptId(const ControlRecord& control) {
  const bool prompts =
      IsQuestion(control.question) || IsLink(control) || control.type == ControlType::kResetButton;
  return prompts ? control.prompt : 0;
}

EFI_STRING_ID TitleStringId(IfrOpcode opcode) {
  switch (opcode.code()) {
    case EFI_IFR_FORM_OP:
      return opcode.As<EFI_IFR_FORM>().FormTitle;
    case EFI_IFR_SUBTITLE_OP:
      return opcode.As<EFI_IFR_STATEMENT_HEADER>().Prompt;
    case EFI_IFR_FORM_SET_OP:
      return opcode.As<EFI_IFR_FORM_SET>().FormSetTitle;
    default:
      return 0;
  }
}

uint64_t QuestionMinimum(const ControlRecord& control) {
  return BoundOf(control.question, kMinimum);
}

uint64_t QuestionMaximum(const ControlRecord& control) {
  return BoundOf(control.question, kMaximum);
}

uint64_t QuestionStep(const ControlRecord& control) { return BoundOf(control.question, kStep); }

size_t ControlValueWidth(const ControlRecord& control) {
  return control.type == ControlType::kText ? sizeof(EFI_STRING_ID) : control.value_width;
}

ControlType CheckboxControlType(const ControlRecord& control) {
  for (const IfrOpcode opcode : control.question.Scope()) {
    if (opcode.code() == EFI_IFR_GUID_OP && opcode.As<EFI_GUID>() == kCheckboxTagGuid) {
      return ControlType::kTaggedCheckbox;
    }
  }
  return ControlType::kCheckbox;
}

bool IsEncodedPassword(const ControlRecord& control) {
  return control.variable == var::kPasswords || control.variable == var::kDriveSecurity;
}

bool IsLink(const ControlRecord& control) {
  return control.type == ControlType::kRef || control.type == ControlType::kBuildTimeRef;
}

ControlRecord CloneControlOpcodes(const ControlRecord& control, uint16_t element) {
  ControlRecord row = control;
  row.template_element = element;
  return row;
}

}  // namespace orvo
