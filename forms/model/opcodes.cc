#include "forms/model/opcodes.h"

namespace orvo {

bool IsForm(IfrOpcode opcode) {
  return opcode.code() == EFI_IFR_FORM_OP || opcode.code() == EFI_IFR_FORM_MAP_OP;
}

// Both kinds start with their id.
EFI_FORM_ID FormIdOf(IfrOpcode form) { return form.As<EFI_IFR_FORM_MAP>().FormId; }

std::vector<IfrOpcode> FormsOf(IfrOpcode formset) {
  std::vector<IfrOpcode> forms;
  for (IfrOpcode opcode = formset; opcode;) {
    if (IsForm(opcode)) forms.push_back(opcode);
    opcode = IsForm(opcode) ? opcode.AfterScope() : opcode.Next();
  }
  return forms;
}

bool IsCheck(IfrOpcode opcode) {
  return opcode.code() == EFI_IFR_INCONSISTENT_IF_OP || opcode.code() == EFI_IFR_NO_SUBMIT_IF_OP;
}

bool IsCondition(IfrOpcode opcode) {
  return IsCheck(opcode) || opcode.code() == EFI_IFR_SUPPRESS_IF_OP ||
         opcode.code() == EFI_IFR_GRAY_OUT_IF_OP || opcode.code() == EFI_IFR_DISABLE_IF_OP;
}

IfrOpcode EnclosingCondition(IfrOpcode opcode) {
  for (opcode = opcode.Parent(); opcode && !IsQuestion(opcode); opcode = opcode.Parent()) {
    if (IsCondition(opcode)) return opcode;
  }
  return {};
}

IfrOpcode OutermostCondition(IfrOpcode opcode) {
  while (const IfrOpcode outer = EnclosingCondition(opcode)) opcode = outer;
  return IsCondition(opcode) ? opcode : IfrOpcode();
}

uint32_t OpcodeValueWidth(IfrOpcode question) {
  switch (question.code()) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP:
      return 1u << (question.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE);
    case EFI_IFR_CHECKBOX_OP:
      return 1;
    case EFI_IFR_PASSWORD_OP:
      return question.As<EFI_IFR_PASSWORD>().MaxSize * sizeof(char16_t);
    case EFI_IFR_STRING_OP:
      return question.As<EFI_IFR_STRING>().MaxSize * sizeof(char16_t);
    case EFI_IFR_DATE_OP:
      return sizeof(EFI_HII_DATE);
    case EFI_IFR_TIME_OP:
      return sizeof(EFI_HII_TIME);
    case EFI_IFR_ORDERED_LIST_OP:
      return question.As<EFI_IFR_ORDERED_LIST>().MaxContainers *
             IfrTypeWidth(OptionType(question.Scope().Find(EFI_IFR_ONE_OF_OPTION_OP)));
    default:
      return 0;
  }
}

IfrType OptionType(IfrOpcode option) {
  const IfrType type = option.As<EFI_IFR_ONE_OF_OPTION>().Type;
  return type <= EFI_IFR_TYPE_NUM_SIZE_64 ? type : EFI_IFR_TYPE_NUM_SIZE_8;
}

uint64_t OptionValue(IfrOpcode option) {
  return NumberIn(Clip(option.After<EFI_IFR_ONE_OF_OPTION>(), 0, IfrTypeWidth(OptionType(option))));
}

}  // namespace orvo
