#include "forms/conditions/conditions.h"

#include "core/engine/engine_state.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_strings.h"
#include "forms/conditions/expression.h"
#include "forms/model/opcodes.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

ModuleState<uint64_t> g_conditions_evaluated;

// What a user without the administrator's password may do with a control.
enum AccessLevel { kNoAccessLevel = 0, kUserSees = 2, kHiddenFromUser = 3 };

ConditionState StateByAccess(uint32_t level) {
  if (Engine().AccessLevel != Access::kUser) return ConditionState::kShown;
  if (level == kUserSees) return ConditionState::kGrayedOut;
  return level == kHiddenFromUser ? ConditionState::kSuppressed : ConditionState::kShown;
}

ConditionState StateWhenTrue(IfrOpcode condition) {
  switch (condition.code()) {
    case EFI_IFR_GRAY_OUT_IF_OP:
      return ConditionState::kGrayedOut;
    case EFI_IFR_INCONSISTENT_IF_OP:
      return ConditionState::kInconsistent;
    case EFI_IFR_NO_SUBMIT_IF_OP:
      return ConditionState::kNoSubmit;
    default:
      return ConditionState::kSuppressed;
  }
}

// From the innermost condition outwards. Suppression wins over all, and grey over a check.
ConditionState Combine(const ControlRecord& control, IfrOpcode innermost) {
  ConditionState state = ConditionState::kShown;
  for (IfrOpcode condition = innermost; condition; condition = EnclosingCondition(condition)) {
    const ConditionState when_true = StateWhenTrue(condition);
    if (state == ConditionState::kGrayedOut && when_true != ConditionState::kSuppressed) continue;
    ExpressionValue value;
    EvaluateExpression(control, condition, value);
    ++*g_conditions_evaluated;
    if (value.IsTrue()) state = when_true;
    if (state == ConditionState::kSuppressed) break;
  }
  return state;
}

// A check speaks for its question, and a question that is hidden cannot be put right.
ConditionState CheckState(const ControlRecord& control) {
  const IfrOpcode question = control.check.Parent();
  if (IsQuestion(question) &&
      Combine(control, EnclosingCondition(question)) == ConditionState::kSuppressed) {
    return ConditionState::kSuppressed;
  }
  return Combine(control, control.check);
}

void RunReadAndWrite(const ControlRecord& control) {
  for (const IfrOpcode opcode : control.question.Scope()) {
    if (opcode.code() == EFI_IFR_READ_OP) {
      const ExpressionValue value = EvaluateExpressionSequence(control, opcode);
      if (value.IsDefined()) WriteQuestionValue(control.question_id, control.page, value);
    } else if (opcode.code() == EFI_IFR_WRITE_OP ||
               (opcode.code() == EFI_IFR_VALUE_OP &&
                opcode.Parent().code() == EFI_IFR_DEFAULT_OP)) {
      EvaluateExpressionSequence(control, opcode);
    }
  }
}

bool ReportFirstThatFires(const PageRecord& page, ConditionState fired, Text title) {
  for (const ControlRecord* control : page.controls) {
    if (!control->check || StateWhenTrue(control->check) != fired ||
        EvaluateControlCondition(*control) != fired) {
      continue;
    }
    const EFI_STRING_ID error = control->check.As<EFI_IFR_INCONSISTENT_IF>().Error;
    if (const auto* screen = LocateProtocol<PostScreenProtocol>()) {
      screen->DisplayMessageBox(TextOf(title).c_str(), TextOf(control->hii_handle, error).c_str(),
                                BoxType::kOk, nullptr);
    }
    return true;
  }
  return false;
}

}  // namespace

ConditionState EvaluateControlCondition(const ControlRecord& control) {
  if (control.flags.has_read_write) RunReadAndWrite(control);
  if (control.flags.access_level != kNoAccessLevel)
    return StateByAccess(control.flags.access_level);
  if (!control.condition) return ConditionState::kShown;
  return control.check ? CheckState(control)
                       : Combine(control, EnclosingCondition(control.question));
}

ConditionState EvaluateTemporaryCondition(const ControlRecord& control, IfrOpcode opcode) {
  return Combine(control, EnclosingCondition(opcode));
}

std::vector<uint8_t> EvaluateDefaultExpression(const ControlRecord& control) {
  for (const IfrOpcode opcode : control.question.Scope()) {
    if (opcode.code() != EFI_IFR_VALUE_OP || opcode.Parent().code() != EFI_IFR_DEFAULT_OP) continue;
    ExpressionValue value;
    EvaluateExpression(control, opcode, value);
    if (!value.IsScalar()) break;
    const ByteView bytes = BytesOf(value.number).first(IfrTypeWidth(value.type));
    return {bytes.begin(), bytes.end()};
  }
  return {};
}

uint64_t ConditionsEvaluatedSoFar() { return *g_conditions_evaluated; }

bool CheckInconsistentConditions(const PageRecord& page) {
  return ReportFirstThatFires(page, ConditionState::kInconsistent, Text::kInconsistencyError);
}

bool CheckNoSubmitConditions() {
  for (const PageRecord& page : Tables().pages) {
    if (page.hii_handle == nullptr) continue;
    if (ReportFirstThatFires(page, ConditionState::kNoSubmit, Text::kSubmitError)) return true;
  }
  return false;
}

}  // namespace orvo
