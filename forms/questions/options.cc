#include "forms/questions/options.h"

#include "core/strings/hii_strings.h"
#include "forms/conditions/conditions.h"
#include "forms/model/opcodes.h"

namespace orvo {

QuestionOptions GetQuestionOptions(const ControlRecord& control) {
  if (control.question.code() == EFI_IFR_CHECKBOX_OP) {
    return {OwnPackage(), {{StringId(Text::kDisabled), 0}, {StringId(Text::kEnabled), 1}}};
  }
  return {control.hii_handle, control.options ? *control.options : CollectOneOfOptions(control)};
}

std::vector<QuestionOption> CollectOneOfOptions(const ControlRecord& control) {
  std::vector<QuestionOption> options;
  for (const IfrOpcode opcode : control.question.Scope()) {
    if (opcode.code() == EFI_IFR_ONE_OF_OPTION_OP &&
        EvaluateTemporaryCondition(control, opcode) != ConditionState::kSuppressed) {
      options.push_back({opcode.As<EFI_IFR_ONE_OF_OPTION>().Option, OptionValue(opcode)});
    }
  }
  return options;
}

IfrType OrderedListEntryType(const ControlRecord& control) {
  return OptionType(control.question.Scope().Find(EFI_IFR_ONE_OF_OPTION_OP));
}

}  // namespace orvo
