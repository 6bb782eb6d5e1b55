#include <gtest/gtest.h>

#include "tests/support/text.h"
#include "toolkit/values/value_text.h"

namespace orvo::test {
namespace {

using enum ValueKind;
using enum NumberDisplayFormat;

TEST(ValueTextTest, ValuesAreShownByTheirKind) {
  const EFI_TIME moment{.Year = 2024, .Month = 3, .Day = 7, .Hour = 9, .Minute = 5};
  const struct {
    DisplayValue value;
    ValueKind kind;
    NumberDisplayFormat format;
    std::optional<std::u16string> text;
  } cases[] = {
      {0x1FF, kUInt8, kHexadecimal, u"FF"},
      {0x80, kInt8, kSignedDecimal, u"-128"},
      {0x80, kUInt8, kSignedDecimal, u"128"},
      {UINT64_MAX, kUInt64, kUnsignedDecimal, u"18446744073709551615"},
      {UINT64_MAX, kUInt64, kSignedDecimal, u"-1"},
      {INT64_MIN, kInt64, kSignedDecimal, u"-9223372036854775808"},
      {0, kUInt16, kHexadecimal, u"0"},
      {1, kUInt16, NumberDisplayFormat{0x30}, u""},
      {0xFF, kBoolean, {}, u"1"},
      {moment, kDate, {}, u"03/07/2024"},
      {moment, kTime, {}, u"09:05:00"},
      {moment, kShortTime, {}, u"09:05"},
      {u"text", kDisplayString, {}, u"text"},
      {u"text", kUInt8, {}, std::nullopt},
      {1, kNone, {}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueToText(c.value, c.kind, c.format), c.text);
}

TEST(ValueTextTest, TypedTextIsReadLeniently) {
  const struct {
    std::u16string text;
    NumberDisplayFormat format;
    DisplayValue value;
  } cases[] = {
      {u"  -42", kSignedDecimal, -42},
      {u"12abc", kUnsignedDecimal, 12},
      {u"abc", kSignedDecimal, 0},
      {u"99999999999999999999999", kUnsignedDecimal, UINT64_MAX},
      {u"1fF", kHexadecimal, 0x1FF},
      {u"", kHexadecimal, 0},
      {u"F0000000000000001", kHexadecimal, 1},
      {u"1G", kHexadecimal, {}},
  };
  for (const auto& c : cases) EXPECT_TRUE(TextToValue(c.text, kUInt8, c.format) == c.value);
  EXPECT_TRUE(TextToValue(u"secret", kPassword, {}) == u"secret");
  EXPECT_FALSE(TextToValue(u"1", kBoolean, {}));

  EXPECT_EQ(CountValueDigits(0, kSignedDecimal, kInt8), 0);
  EXPECT_EQ(CountValueDigits(-5, kSignedDecimal, kInt8), 2);
  EXPECT_EQ(CountValueDigits(1000, kHexadecimal, kUInt16), 3);
}

TEST(ValueTextTest, StoredBytesAreNeverReadBeyondTheirEnd) {
  EXPECT_TRUE(DisplayValue::FromBytes(Bytes{'a', 0, 'b', 0, 'c'}, kString) == u"ab");
  EXPECT_TRUE(DisplayValue::FromBytes(Bytes{'a', 0, 0, 0, 'c', 0}, kString) == u"a");
  EXPECT_TRUE(DisplayValue::FromBytes(Bytes{0x34, 0x12}, kUInt64) == 0x1234);
}

}  // namespace
}  // namespace orvo::test
