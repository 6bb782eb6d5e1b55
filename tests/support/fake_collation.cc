#include "tests/support/fake_collation.h"

#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

using Protocol = EFI_UNICODE_COLLATION_PROTOCOL;

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

intptr_t EFIAPI StriColl(Protocol*, const char16_t* first, const char16_t* second) {
  for (; *first != 0 && Upper(*first) == Upper(*second); ++first) ++second;
  return Upper(*first) - Upper(*second);
}

bool EFIAPI MetaiMatch(Protocol* self, const char16_t* text, const char16_t* pattern) {
  if (*pattern == u'*') {
    return MetaiMatch(self, text, pattern + 1) ||
           (*text != 0 && MetaiMatch(self, text + 1, pattern));
  }
  if (*pattern == 0 || *text == 0) return *pattern == *text;
  return (*pattern == u'?' || Upper(*pattern) == Upper(*text)) &&
         MetaiMatch(self, text + 1, pattern + 1);
}

template <char16_t kConvert(char16_t)>
void EFIAPI ChangeCase(Protocol*, char16_t* text) {
  for (; *text != 0; ++text) *text = kConvert(*text);
}

}  // namespace

FakeCollation::FakeCollation()
    : protocol_{.StriColl = StriColl,
                .MetaiMatch = MetaiMatch,
                .StrLwr = ChangeCase<Lower>,
                .StrUpr = ChangeCase<Upper>,
                .SupportedLanguages = "en"} {
  Firmware().protocols.Provide(&protocol_);
}

}  // namespace orvo::test
