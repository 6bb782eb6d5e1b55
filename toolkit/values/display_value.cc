#include "toolkit/values/display_value.h"

namespace orvo {
namespace {

DisplayValue TextFromBytes(ByteView bytes) {
  std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
  const MutableBytes storage(reinterpret_cast<uint8_t*>(text.data()),
                             text.size() * sizeof(char16_t));
  CopyBytes(storage, bytes);
  DisplayValue value(std::u16string_view(text.c_str()));
  WipeBytes(storage);
  return value;
}

template <typename T>
T PaddedFromBytes(ByteView bytes) {
  T value{};
  CopyBytes(WritableBytesOf(value), bytes);
  return value;
}

}  // namespace

DisplayValue& DisplayValue::operator=(DisplayValue other) noexcept {
  Wipe();
  held_ = std::move(other.held_);
  return *this;
}

DisplayValue DisplayValue::FromBytes(ByteView bytes, ValueKind kind) {
  if (IsNumberKind(kind) || kind == ValueKind::kOptionString) {
    return PaddedFromBytes<uint64_t>(bytes);
  }
  if (IsTextKind(kind)) return TextFromBytes(bytes);
  switch (kind) {
    case ValueKind::kBoolean:
      return PaddedFromBytes<uint8_t>(bytes);
    case ValueKind::kDate:
    case ValueKind::kTime:
    case ValueKind::kShortTime:
      return PaddedFromBytes<EFI_TIME>(bytes);
    default:
      return {};
  }
}

bool DisplayValue::operator==(const DisplayValue& other) const {
  if (held_.index() != other.held_.index()) return false;
  if (const std::optional<EFI_TIME> own = time()) {
    return SameBytes(BytesOf(*own), BytesOf(std::get<EFI_TIME>(other.held_)));
  }
  return number() == other.number() && text() == other.text() && progress() == other.progress() &&
         SameBytes(ElementBytes(ids()), ElementBytes(other.ids()));
}

void DisplayValue::Wipe() {
  auto* text = std::get_if<std::u16string>(&held_);
  if (text == nullptr) return;
  // A short text that was moved away still lies in the string's own storage.
  text->resize(text->capacity());
  WipeBytes({reinterpret_cast<uint8_t*>(text->data()), text->size() * sizeof(char16_t)});
}

std::optional<uint64_t> ReadIntegerValue(const DisplayValue& value, ValueKind kind) {
  const std::optional<uint64_t> number = value.number();
  if (!number) return std::nullopt;
  switch (kind) {
    case ValueKind::kUInt8:
      return static_cast<uint8_t>(*number);
    case ValueKind::kUInt16:
      return static_cast<uint16_t>(*number);
    case ValueKind::kUInt32:
      return static_cast<uint32_t>(*number);
    case ValueKind::kInt8:
      return static_cast<int8_t>(*number);
    case ValueKind::kInt16:
      return static_cast<int16_t>(*number);
    case ValueKind::kInt32:
      return static_cast<int32_t>(*number);
    case ValueKind::kUInt64:
    case ValueKind::kInt64:
      return number;
    default:
      return std::nullopt;
  }
}

}  // namespace orvo
