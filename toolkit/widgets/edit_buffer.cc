#include "toolkit/widgets/edit_buffer.h"

#include <algorithm>

#include "toolkit/values/value_text.h"

namespace orvo {
namespace {

EditLimits LimitsOfNumber(const NumberRange& range, ValueKind kind) {
  // An unsigned limit with its top bit set has a short signed text, but values below it do not.
  const bool misread = !IsSignedKind(kind) && range.format == NumberDisplayFormat::kSignedDecimal;
  const NumberDisplayFormat format = misread ? NumberDisplayFormat::kUnsignedDecimal : range.format;
  const size_t least = CountValueDigits(range.minimum, format, kind);
  const size_t most = CountValueDigits(range.maximum, format, kind);
  const bool negative = IsSignedKind(kind) && static_cast<int64_t>(range.minimum) < 0;
  return {negative ? 0 : least, std::max<size_t>({least, most, 1}), range.format};
}

}  // namespace

void EditBuffer::SetCapacity(size_t capacity) {
  Clear();
  storage_.resize(capacity);
}

void EditBuffer::Clear() {
  WipeBytes({reinterpret_cast<uint8_t*>(storage_.data()), length_ * sizeof(char16_t)});
  length_ = 0;
}

void EditBuffer::Assign(std::u16string_view text) {
  Clear();
  length_ = text.copy(storage_.data(), capacity());
}

void EditBuffer::Insert(size_t index, char16_t character) {
  if (full() || index > length_) return;
  char16_t* text = storage_.data();
  std::copy_backward(text + index, text + length_, text + length_ + 1);
  text[index] = character;
  ++length_;
}

void EditBuffer::Erase(size_t index) {
  if (index >= length_) return;
  char16_t* text = storage_.data();
  std::copy(text + index + 1, text + length_, text + index);
  text[--length_] = 0;
}

EditLimits EditLimits::Of(const ValueDescription& description, ValueKind kind) {
  const auto* range = std::get_if<NumberRange>(&description);
  if (range != nullptr && IsNumberKind(kind)) return LimitsOfNumber(*range, kind);
  const auto* lengths = std::get_if<LengthLimits>(&description);
  if (lengths != nullptr && (kind == ValueKind::kString || kind == ValueKind::kPassword)) {
    return {lengths->minimum, lengths->maximum};
  }
  return {};
}

DisplayValue EditableText(const DisplayValue& value, ValueKind kind, NumberDisplayFormat format) {
  if (IsTextKind(kind) && value.text()) return value;
  return ValueToText(value, kind, format).value_or(u"");
}

}  // namespace orvo
