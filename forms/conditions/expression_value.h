// The typed values that IFR expressions compute with, and the stack that holds them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uefi/ifr.h"

namespace orvo {

// A string carries its text, so that evaluating adds nothing to any HII package.
struct ExpressionValue {
  static ExpressionValue Number(uint64_t number, IfrType type = EFI_IFR_TYPE_NUM_SIZE_64) {
    return {type, number};
  }
  static ExpressionValue Boolean(bool truth) { return {EFI_IFR_TYPE_BOOLEAN, truth}; }
  static ExpressionValue String(std::u16string text) {
    return {EFI_IFR_TYPE_STRING, 0, std::move(text)};
  }

  bool IsNumber() const { return type <= EFI_IFR_TYPE_NUM_SIZE_64; }
  bool IsScalar() const { return type <= EFI_IFR_TYPE_DATE; }
  bool IsString() const { return type == EFI_IFR_TYPE_STRING; }
  bool IsDefined() const { return type <= EFI_IFR_TYPE_STRING; }
  bool IsTrue() const { return IsScalar() && number != 0; }

  IfrType type = EFI_IFR_TYPE_UNDEFINED;

  // For a string that is a question's value, its first eight bytes; for any other, its id.
  uint64_t number = 0;
  std::optional<std::u16string> text;  // Nothing for an id without a text.
};

// Below, at or above zero; numbers are unsigned. Nothing for values that cannot be compared.
std::optional<int> CompareValues(const ExpressionValue& a, const ExpressionValue& b);

// The first failure sticks, so an operator pops all its operands and pushes its result unchecked.
class ValueStack {
 public:
  EFI_STATUS status() const { return status_; }
  size_t size() const { return values_.size(); }
  void Fail(EFI_STATUS status);

  void PushValue(ExpressionValue value);
  ExpressionValue PopValue();

  // Each fails with the given status when the operand is of another type.
  bool PopBoolean();
  uint64_t PopScalar();
  uint64_t PopNumber(EFI_STATUS otherwise);
  uint16_t PopId();
  std::u16string PopText(EFI_STATUS otherwise);

 private:
  std::vector<ExpressionValue> values_;
  size_t characters_ = 0;
  EFI_STATUS status_ = EFI_SUCCESS;
};

}  // namespace orvo
