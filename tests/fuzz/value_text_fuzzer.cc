// Any stored bytes and any typed text, of any kind: a number's text reads back as that number.
#include "platform/uefi/byte_reader.h"
#include "tests/fuzz/check.h"
#include "toolkit/values/value_text.h"

namespace orvo::test {
namespace {

// Turns a value into text and back. The test of number comes first because text is dereferenced
// only for a value that reads as a number. Zero must count as no digits even though it has a text;
// for other numbers the count is the length of the whole text.
void CheckRoundTrip(const DisplayValue& value, ValueKind kind, NumberDisplayFormat format) {
  const std::optional<std::u16string> text = ValueToText(value, kind, format);
  const std::optional<uint64_t> number = ReadIntegerValue(value, kind);
  if (!number || text->empty()) return;
  Check(TextToValue(*text, kind, format).number() == number);
  Check(CountValueDigits(value, format, kind) == (*number != 0 ? text->size() : 0));
}

void Fuzz(ByteView input) {
  ByteReader in(input);
  // A first byte of 40 gives kind 104, as 40 % 18 is 4; the kinds run from 100 to 117.
  const auto kind = static_cast<ValueKind>(100 + in.U8() % 18);
  const auto format = static_cast<NumberDisplayFormat>(in.U8() & 0x30);
  const ByteView bytes = in.Rest();
  CheckRoundTrip(DisplayValue::FromBytes(bytes, kind), kind, format);

  // The same bytes now serve as typed text. An odd last byte makes no character: 7 bytes give at
  // most 3.
  const DisplayValue typed = DisplayValue::FromBytes(bytes, ValueKind::kString);
  Check(typed.text()->size() <= bytes.size() / sizeof(char16_t));
  CheckRoundTrip(TextToValue(*typed.text(), kind, format), kind, format);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
