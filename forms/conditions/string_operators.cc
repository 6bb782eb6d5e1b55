#include <algorithm>

#include "core/strings/characters.h"
#include "core/strings/config_hex.h"
#include "core/strings/format.h"
#include "core/strings/text_tools.h"
#include "forms/conditions/operators.h"
#include "platform/uefi/unicode_collation.h"

namespace orvo {
namespace {

using Value = ExpressionValue;

constexpr uint64_t kNotFound = UINT64_MAX;

std::u16string InCapitals(std::u16string text) {
  for (char16_t& c : text) c = ToUpper(c);
  return text;
}

EFI_UNICODE_COLLATION_PROTOCOL* Collation(ValueStack& stack) {
  EFI_UNICODE_COLLATION_PROTOCOL* collation = nullptr;
  stack.Fail(LocateUnicodeCollation(collation));
  return Failed(stack.status()) ? nullptr : collation;
}

Value ChangeCase(IfrCode code, ValueStack& stack) {
  std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  if (auto* collation = Collation(stack)) {
    (code == EFI_IFR_TO_LOWER_OP ? collation->StrLwr : collation->StrUpr)(collation, text.data());
  }
  return Value::String(text);
}

Value Match(ValueStack& stack) {
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  const std::u16string pattern = stack.PopText(EFI_UNSUPPORTED);
  auto* collation = Collation(stack);
  return Value::Boolean(collation &&
                        collation->MetaiMatch(collation, text.c_str(), pattern.c_str()));
}

Value ToUint(ValueStack& stack) {
  constexpr std::u16string_view kHexPrefix = u"0X";
  constexpr size_t kMostHexDigits = 16;
  const Value value = stack.PopValue();
  if (value.IsScalar()) return Value::Number(value.number);
  if (!value.text) stack.Fail(value.IsString() ? EFI_NOT_FOUND : EFI_UNSUPPORTED);

  const std::u16string capitals = InCapitals(value.text.value_or(u""));
  std::u16string_view text = capitals;
  if (const auto hex = FindSubString(text, kHexPrefix)) {
    const std::u16string_view digits = LeadingHexDigits(hex->substr(kHexPrefix.size()));
    if (digits.size() > kMostHexDigits) stack.Fail(EFI_BUFFER_TOO_SMALL);
    return Value::Number(StringToNumber(digits, NumberSyntax::kHexadecimal));
  }
  text.remove_prefix(std::min(text.find_first_not_of(u" \t"), text.size()));
  return Value::Number(StringToNumber(text, NumberSyntax::kDecimal));
}

// The formatter's decimal numbers are signed, so the last digit is split off.
std::u16string UnsignedDecimal(uint64_t number) {
  if (number < 10) return FormatWideUnbounded(u"%d", number);
  return FormatWideUnbounded(u"%ld%d", number / 10, number % 10);
}

Value ToString(uint8_t format, ValueStack& stack) {
  Value value = stack.PopValue();
  if (value.IsString()) return value;
  if (value.type == EFI_IFR_TYPE_BOOLEAN) return Value::String(value.IsTrue() ? u"True" : u"False");
  if (!value.IsNumber()) stack.Fail(EFI_UNSUPPORTED);
  switch (format) {
    case EFI_IFR_STRING_UNSIGNED_DEC:
      return Value::String(UnsignedDecimal(value.number));
    case EFI_IFR_STRING_SIGNED_DEC:
      return Value::String(FormatWideUnbounded(u"%ld", value.number));
    case EFI_IFR_STRING_LOWERCASE_HEX:
      return Value::String(FormatWideUnbounded(u"%lx", value.number));
    case EFI_IFR_STRING_UPPERCASE_HEX:
      return Value::String(FormatWideUnbounded(u"%lX", value.number));
    default:
      stack.Fail(EFI_UNSUPPORTED);
      return {};
  }
}

Value ToBoolean(ValueStack& stack) {
  const Value value = stack.PopValue();
  if (value.IsScalar()) return Value::Boolean(value.IsTrue());
  if (value.IsString() && !value.text) stack.Fail(EFI_INVALID_PARAMETER);
  const std::u16string text = InCapitals(value.text.value_or(u""));
  return text == u"TRUE" || text == u"FALSE" ? Value::Boolean(text == u"TRUE") : Value();
}

Value Mid(ValueStack& stack) {
  const uint64_t length = stack.PopNumber(EFI_UNSUPPORTED);
  const uint64_t position = stack.PopNumber(EFI_UNSUPPORTED);
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  return Value::String(position < text.size() ? text.substr(position, length) : u"");
}

Value Find(uint8_t format, ValueStack& stack) {
  if (format > EFI_IFR_FF_CASE_INSENSITIVE) stack.Fail(EFI_UNSUPPORTED);
  const uint64_t start = stack.PopNumber(EFI_UNSUPPORTED);
  std::u16string sought = stack.PopText(EFI_UNSUPPORTED);
  std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  if (format == EFI_IFR_FF_CASE_INSENSITIVE) {
    sought = InCapitals(sought);
    text = InCapitals(text);
  }
  static_assert(std::u16string::npos == kNotFound);
  return Value::Number(start < text.size() ? text.find(sought, start) : kNotFound);
}

Value Token(ValueStack& stack) {
  uint64_t index = stack.PopNumber(EFI_UNSUPPORTED);
  const std::u16string delimiter = stack.PopText(EFI_UNSUPPORTED);
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  for (std::u16string_view rest = text;; --index) {
    const size_t end = delimiter.empty() ? rest.npos : rest.find(delimiter);
    if (index == 0) return Value::String(std::u16string(rest.substr(0, end)));
    if (end == rest.npos) return Value::String(u"");
    rest.remove_prefix(end + delimiter.size());
  }
}

Value Span(uint8_t flags, ValueStack& stack) {
  uint64_t index = stack.PopNumber(EFI_UNSUPPORTED);
  const std::u16string ranges = stack.PopText(EFI_UNSUPPORTED);
  const std::u16string text = stack.PopText(EFI_UNSUPPORTED);
  if (index >= text.size()) stack.Fail(EFI_UNSUPPORTED);
  const bool wanted_inside = flags != EFI_IFR_FLAGS_FIRST_NON_MATCHING;
  for (; index < text.size(); ++index) {
    bool inside = false;
    for (size_t pair = 0; pair + 1 < ranges.size(); pair += 2) {
      inside |= text[index] >= ranges[pair] && text[index] <= ranges[pair + 1];
    }
    if (inside == wanted_inside) break;
  }
  return Value::Number(index);
}

std::optional<Value> Result(IfrOpcode opcode, ValueStack& stack) {
  switch (opcode.code()) {
    case EFI_IFR_TO_LOWER_OP:
    case EFI_IFR_TO_UPPER_OP:
      return ChangeCase(opcode.code(), stack);
    case EFI_IFR_MATCH_OP:
      return Match(stack);
    case EFI_IFR_TO_UINT_OP:
      return ToUint(stack);
    case EFI_IFR_TO_STRING_OP:
      return ToString(opcode.As<uint8_t>(), stack);
    case EFI_IFR_TO_BOOLEAN_OP:
      return ToBoolean(stack);
    case EFI_IFR_MID_OP:
      return Mid(stack);
    case EFI_IFR_FIND_OP:
      return Find(opcode.As<uint8_t>(), stack);
    case EFI_IFR_TOKEN_OP:
      return Token(stack);
    case EFI_IFR_SPAN_OP:
      return Span(opcode.As<uint8_t>(), stack);
    case EFI_IFR_LENGTH_OP:
      return Value::Number(stack.PopText(EFI_INVALID_PARAMETER).size());
    case EFI_IFR_CATENATE_OP: {
      const std::u16string second = stack.PopText(EFI_UNSUPPORTED);
      return Value::String(stack.PopText(EFI_UNSUPPORTED) + second);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

bool ApplyStringOperator(IfrOpcode opcode, ValueStack& stack) {
  std::optional<Value> result = Result(opcode, stack);
  if (result) stack.PushValue(std::move(*result));
  return result.has_value();
}

}  // namespace orvo
