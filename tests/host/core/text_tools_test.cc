#include "core/strings/text_tools.h"

#include "core/strings/config_hex.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(TextToolsTest, ColourSequencesAreStripped) {
  EXPECT_EQ(StripColorCodes(u"ab\x1b[1;31mcd"), u"abcd");
  EXPECT_EQ(StripColorCodes(u"am\\x1b[1m\x1b[0mcm"), u"amcm");
  EXPECT_EQ(StripColorCodes(u"a\x1b[1;3"), u"a");
  EXPECT_EQ(StripColorCodes(u"a\x1b\\x1"), u"a\x1b\\x1");
}

TEST(TextToolsTest, NumbersEndAtTheFirstOtherCharacter) {
  EXPECT_EQ(StringToNumber(u"12a", NumberSyntax::kDecimal), 12);
  EXPECT_EQ(StringToNumber(u"1aFg", NumberSyntax::kHexadecimal), 0x1AF);
  EXPECT_EQ(StringToNumber(u"-12", NumberSyntax::kDecimal), 0);
  EXPECT_EQ(static_cast<int64_t>(StringToNumber(u"-12", NumberSyntax::kSignedDecimal)), -12);
  EXPECT_EQ(FormatTwoDigits(7) + FormatTwoDigits(123), u"07123");
}

TEST(TextToolsTest, AppendingStaysInsideTheField) {
  std::array<char16_t, 5> field = {u'a', u'b'};
  AppendString(field, u"cdef");
  EXPECT_EQ(std::u16string(field.data()), u"abcd");
  field.back() = u'e';
  AppendString(field, u"f");
  EXPECT_EQ(field.back(), u'e');
}

TEST(ConfigHexTest, Decoding) {
  EXPECT_THAT(HexStringToBuffer(u"1234&OFFSET"), ElementsAre(0x34, 0x12));
  EXPECT_THAT(HexStringToBuffer(u"aBc"), ElementsAre(0xBC, 0x0A));
  EXPECT_THAT(HexStringToBuffer(u"&1"), IsEmpty());
  EXPECT_EQ(HexToUnicodeString(u"0041004a20AC00"), u"AJ€");
}

TEST(ConfigHexTest, EachUseHasItsOwnOrderAndCase) {
  const Bytes number = {0xAB, 0x01};
  EXPECT_EQ(ConfigValueToHexString(number), u"01AB");
  EXPECT_EQ(BufferToConfigHex(number), u"ab01");
  EXPECT_EQ(UnicodeToConfigHex(u"J€"), u"004a20ac");
  EXPECT_EQ(ConfigValueToHexString(BytesOf(u"J€\0xy")), u"004A20AC");
  EXPECT_EQ(ConfigValueToHexString(ElementBytes(std::u16string(5, u'J'))).size(), 20);
}

}  // namespace
}  // namespace orvo::test
