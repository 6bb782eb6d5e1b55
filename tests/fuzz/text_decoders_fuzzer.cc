// Any text through the colour and hexadecimal decoders, and any bytes there and back.
#include "core/strings/config_hex.h"
#include "core/strings/text_tools.h"
#include "platform/uefi/byte_reader.h"
#include "tests/fuzz/check.h"

namespace orvo::test {
namespace {

void Decode(const std::vector<char16_t>& characters) {
  // A view of exactly these characters, so that a read of a terminator shows.
  const std::u16string_view text(characters.data(), characters.size());
  const std::u16string plain = StripColorCodes(text);
  const bool colored = FindSubString(text, u"\x1b[") || FindSubString(text, u"\\x1b[");
  Check(colored ? plain.size() < text.size() : plain == text);

  const size_t digits = LeadingHexDigits(text).size();
  Check(HexStringToBuffer(text).size() == (digits + 1) / 2);
  Check(HexToUnicodeString(text).size() == digits / 4);
  Check(HexToUnicodeString(UnicodeToConfigHex(text)) == text);
  StringToNumber(text, NumberSyntax::kSignedDecimal);
}

void Fuzz(ByteView input) {
  Decode({input.begin(), input.end()});
  Decode(ArrayFrom<char16_t>(input));
  Check(SameBytes(HexStringToBuffer(BufferToHexString(input)), input));
  ConfigValueToHexString(input);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
