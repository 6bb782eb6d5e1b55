#include "core/strings/format.h"

#include "platform/runtime/debug.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

constexpr EFI_GUID kGuid = Guid("0BE4DF61-03CA-11D2-AA0D-00E098032B8C");

TEST(FormatTest, Directives) {
  struct Case {
    std::u16string_view format;
    std::vector<FormatArgument> arguments;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {u"%s|%S|%a|%c|%%", {u"wide", "thin", "\x80", 0x120AC}, u"wide|thin|\xFF80|\x20AC|%"},
      {u"%05d|%5d|%*i|%-4d|%1d", {-5, 42, 3, 7, 1, 123}, u"000-5|   42|  7|1|123"},
      {u"%x %lx %X %p", {-1, -1, 0xABC, 0xAB00000000}, u"ffffffff ffffffffffffffff ABC AB00000000"},
      {u"%d %ld", {0x1FFFFFFFF, INT64_MIN}, u"-1 -9223372036854775808"},
      {u"%g", {kGuid}, u"0be4df61-03ca-11d2-aa0d-00e098032b8c"},
      {u"%G", {kGuid}, u"0BE4DF61-03CA-11D2-AA0D-00E098032B8C"},
      {u"%r %r", {EFI_SUCCESS, EFI_NOT_FOUND}, u"EFI_SUCCESS EFI_NOT_FOUND"},
      {u"%r %r", {0xA000000000000002, 0xC000000000000001}, u"EFI_NOT_AVAILABLE_YET EFI_DBE_EOF"},
      {u"%r %r", {kErrorBit | 0x20, kErrorBit}, u"Status Code(20) Status Code(0)"},
      // What a faulty translation may hold.
      {u"%05ly%d%", {1}, u"y1"},
      {u"%s|%d|%g|%d|%s", {1, u"text", 2, 3}, u"|||3|"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatWideV(c.format, c.arguments), c.expected);
}

TEST(FormatTest, ABufferCutsTheTextAndAStringGrowsWithinReason) {
  const std::u16string whole = FormatWideUnbounded(u"%s %04d %r", u"ab", 7, EFI_TIMEOUT);
  for (size_t size = 1; size <= whole.size() + 2; ++size) {
    std::vector<char16_t> buffer(size, u'#');
    const size_t count = FormatWide(buffer, u"%s %04d %r", u"ab", 7, EFI_TIMEOUT);
    EXPECT_EQ(count, std::min(size - 1, whole.size()));
    EXPECT_EQ(buffer.data(), whole.substr(0, count));
  }
  EXPECT_EQ(FormatWideUnbounded(u"%s", std::u16string(5000, u'x')).size(), 5000);
  EXPECT_EQ(FormatWideUnbounded(u"%99999999999999999999d%*d", 1, INT32_MAX, 1).size(), 2048);
}

using DebugPrintTest = FirmwareTest;

TEST_F(DebugPrintTest, SendsAsciiAndMarksAnOverflow) {
  DebugPrint("%s: %r\n", u"Café", EFI_NOT_FOUND);
  std::string expected = "Caf?: EFI_NOT_FOUND\n";

  const std::string longest(2007, 'x');
  DebugPrint("%a", longest);
  expected += longest;

  DebugPrint("%a!", longest);
  expected += longest.substr(0, 1978) + "... DEBUG BUFFER OVERFLOW!!!\n";
  EXPECT_EQ(firmware.log.text(), expected);
}

}  // namespace
}  // namespace orvo::test
