#include "forms/conditions/expression_value.h"

namespace orvo {
namespace {

// Two opcodes can double a text, so a short expression could otherwise empty the pool.
constexpr size_t kMostCharacters = 64 * 1024;

size_t CharactersIn(const ExpressionValue& value) { return value.text ? value.text->size() : 0; }

}  // namespace

std::optional<int> CompareValues(const ExpressionValue& a, const ExpressionValue& b) {
  if (a.IsScalar() && b.IsScalar()) return (a.number > b.number) - (a.number < b.number);
  if (!a.IsString() || !b.IsString()) return std::nullopt;
  if (a.text && b.text) return a.text->compare(*b.text);
  if (!a.text && !b.text && a.number == b.number && a.number != 0) return 0;
  return std::nullopt;
}

void ValueStack::Fail(EFI_STATUS status) {
  if (!Failed(status_)) status_ = status;
}

void ValueStack::PushValue(ExpressionValue value) {
  characters_ += CharactersIn(value);
  if (characters_ > kMostCharacters) Fail(EFI_OUT_OF_RESOURCES);
  values_.push_back(std::move(value));
}

ExpressionValue ValueStack::PopValue() {
  if (values_.empty()) {
    Fail(EFI_ACCESS_DENIED);
    return {};
  }
  ExpressionValue value = std::move(values_.back());
  values_.pop_back();
  characters_ -= CharactersIn(value);
  return value;
}

bool ValueStack::PopBoolean() {
  const ExpressionValue value = PopValue();
  if (value.type != EFI_IFR_TYPE_BOOLEAN) Fail(EFI_INVALID_PARAMETER);
  return value.IsTrue();
}

uint64_t ValueStack::PopScalar() {
  const ExpressionValue value = PopValue();
  if (!value.IsScalar()) Fail(EFI_INVALID_PARAMETER);
  return value.number;
}

uint64_t ValueStack::PopNumber(EFI_STATUS otherwise) {
  const ExpressionValue value = PopValue();
  if (!value.IsNumber()) Fail(otherwise);
  return value.number;
}

uint16_t ValueStack::PopId() {
  const uint64_t id = PopNumber(EFI_NOT_FOUND);
  if (id > UINT16_MAX) Fail(EFI_NOT_FOUND);
  return static_cast<uint16_t>(id);
}

std::u16string ValueStack::PopText(EFI_STATUS otherwise) {
  ExpressionValue value = PopValue();
  if (!value.IsString()) Fail(otherwise);
  if (!value.text) Fail(EFI_NOT_FOUND);
  return std::move(value.text).value_or(u"");
}

}  // namespace orvo
