#include "forms/conditions/operators.h"
#include "forms/model/opcodes.h"

namespace orvo {
namespace {

using Value = ExpressionValue;

constexpr uint16_t kUefiVersion = 0x0231;
constexpr uint64_t kShiftMask = 63;

std::optional<Value> Constant(IfrOpcode opcode) {
  switch (opcode.code()) {
    case EFI_IFR_UINT8_OP:
    case EFI_IFR_UINT16_OP:
    case EFI_IFR_UINT32_OP:
    case EFI_IFR_UINT64_OP: {
      const auto type = static_cast<IfrType>(opcode.code() - EFI_IFR_UINT8_OP);
      return Value::Number(NumberIn(Clip(opcode.data(), 0, IfrTypeWidth(type))), type);
    }
    case EFI_IFR_TRUE_OP:
      return Value::Boolean(true);
    case EFI_IFR_FALSE_OP:
      return Value::Boolean(false);
    case EFI_IFR_ZERO_OP:
      return Value::Number(0, EFI_IFR_TYPE_NUM_SIZE_8);
    case EFI_IFR_ONE_OP:
      return Value::Number(1, EFI_IFR_TYPE_NUM_SIZE_8);
    case EFI_IFR_ONES_OP:
      return Value::Number(UINT64_MAX);
    case EFI_IFR_VERSION_OP:
      return Value::Number(kUefiVersion, EFI_IFR_TYPE_NUM_SIZE_16);
    case EFI_IFR_UNDEFINED_OP:
      return Value();
    default:
      return std::nullopt;
  }
}

Value Compare(IfrCode code, ValueStack& stack) {
  const Value right = stack.PopValue();
  const std::optional<int> order = CompareValues(stack.PopValue(), right);
  if (!order) {
    stack.Fail(EFI_INVALID_PARAMETER);
    return {};
  }
  switch (code) {
    case EFI_IFR_EQUAL_OP:
      return Value::Boolean(*order == 0);
    case EFI_IFR_NOT_EQUAL_OP:
      return Value::Boolean(*order != 0);
    case EFI_IFR_GREATER_THAN_OP:
      return Value::Boolean(*order > 0);
    case EFI_IFR_GREATER_EQUAL_OP:
      return Value::Boolean(*order >= 0);
    case EFI_IFR_LESS_THAN_OP:
      return Value::Boolean(*order < 0);
    default:
      return Value::Boolean(*order <= 0);
  }
}

uint64_t Compute(IfrCode code, ValueStack& stack) {
  const uint64_t right = stack.PopScalar();
  if (code == EFI_IFR_BITWISE_NOT_OP) return ~right;
  const uint64_t left = stack.PopScalar();
  switch (code) {
    case EFI_IFR_BITWISE_AND_OP:
      return left & right;
    case EFI_IFR_BITWISE_OR_OP:
      return left | right;
    case EFI_IFR_SHIFT_LEFT_OP:
      return left << (right & kShiftMask);
    case EFI_IFR_SHIFT_RIGHT_OP:
      return left >> (right & kShiftMask);
    case EFI_IFR_ADD_OP:
      return left + right;
    case EFI_IFR_SUBTRACT_OP:
      return left - right;
    case EFI_IFR_MULTIPLY_OP:
      return left * right;
    default:
      if (right != 0) return code == EFI_IFR_DIVIDE_OP ? left / right : left % right;
      stack.Fail(EFI_INVALID_PARAMETER);
      return 0;
  }
}

std::optional<Value> Result(IfrOpcode opcode, ValueStack& stack) {
  const IfrCode code = opcode.code();
  if (code >= EFI_IFR_EQUAL_OP && code <= EFI_IFR_LESS_EQUAL_OP) return Compare(code, stack);
  if (code >= EFI_IFR_BITWISE_AND_OP && code <= EFI_IFR_MODULO_OP) {
    return Value::Number(Compute(code, stack));
  }
  switch (code) {
    case EFI_IFR_AND_OP:
    case EFI_IFR_OR_OP: {
      const bool right = stack.PopBoolean();
      const bool left = stack.PopBoolean();
      return Value::Boolean(code == EFI_IFR_AND_OP ? left && right : left || right);
    }
    case EFI_IFR_NOT_OP:
      return Value::Boolean(!stack.PopBoolean());
    case EFI_IFR_CONDITIONAL_OP: {
      const Value right = stack.PopValue();
      const Value middle = stack.PopValue();
      return stack.PopBoolean() ? middle : right;
    }
    case EFI_IFR_DUP_OP: {
      Value value = stack.PopValue();
      stack.PushValue(value);
      return value;
    }
    default:
      return Constant(opcode);
  }
}

}  // namespace

bool ApplyLogicalOperator(IfrOpcode opcode, ValueStack& stack) {
  std::optional<Value> result = Result(opcode, stack);
  if (result) stack.PushValue(std::move(*result));
  return result.has_value();
}

}  // namespace orvo
