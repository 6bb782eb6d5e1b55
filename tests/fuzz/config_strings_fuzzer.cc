// Configuration strings from other drivers: as the answer to a request, as a write through
// BrowserCallback, and as what the variable-backed access is sent. No variable changes its size.
#include "core/setup_data/engine_tables.h"
#include "core/variables/variable_cache.h"
#include "forms/browser/browser_data.h"
#include "forms/callbacks/driver_call.h"
#include "forms/config/config_access.h"
#include "forms/config/config_strings.h"
#include "forms/config/variable_config_access.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/forms_alone.h"
#include "tests/host/core/small_board.forms.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/forms/sample_driver.h"

namespace orvo::test {
namespace {

using Access = EFI_HII_CONFIG_ACCESS_PROTOCOL;

// Bytes with the high bit set stand for whole words, which chance would seldom spell.
std::u16string TextFrom(ByteView input) {
  constexpr std::u16string_view kWords[] = {u"&OFFSET=", u"&WIDTH=", u"&VALUE=", u"&GUID=",
                                            u"&NAME=",   u"&PATH=",  u"&Owner=", u"FFFFFFFF"};
  std::u16string text;
  for (const uint8_t byte : input) {
    // 0x80 gives "&OFFSET=" and 0x87 gives "FFFFFFFF", by the remainder of 8. A lower byte becomes
    // the character of that code, and 0 ends the text early for whoever reads it as a C string.
    text += byte & 0x80 ? kWords[byte % std::size(kWords)] : std::u16string(1, byte);
  }
  return text;
}

// Answer is called through a plain function pointer and can capture nothing, so the text reaches
// it this way.
std::u16string g_tail;

EFI_STATUS EFIAPI Answer(Access*, const char16_t* request, const char16_t**, char16_t** results) {
  // Keeps the request up to the end of its PATH element, or all of it if no other element follows,
  // and puts the fuzzed tail behind it.
  const std::u16string text = request;
  *results = Firmware().pool.Give(text.substr(0, text.find(u'&', text.find(u"PATH="))) + g_tail);
  return EFI_SUCCESS;
}

void Fuzz(ByteView input) {
  FakeFirmware firmware;
  StartFormsAlone(small_board_forms::kSetupData);
  SampleDriver sample;
  Check(sample.Start() == EFI_SUCCESS);
  // The tail and the hook must be in place before OpenForms, which has to succeed whatever the
  // driver answers.
  g_tail = TextFrom(input);
  HandleProtocol<Access>(sample.handle())->ExtractConfig = Answer;
  Check(OpenForms() == EFI_SUCCESS);

  const ControlRecord& mode = *FindControl(u"Mode");
  const VariableRecord& buffer = Tables().variables[mode.variable];
  // Named so that it lives until the end of the function, through the call of BrowserCallback.
  const DriverCall call(ContextOf(mode));
  const Bytes before = ToBytes(CachedBytes(mode.variable));
  size_t size = TerminatedBytes(g_tail).size();
  // A write that is refused must leave the cached bytes untouched. One that is accepted may change
  // them, but not their number.
  if (Failed(BrowserCallback(&size, g_tail.data(), false, nullptr, nullptr))) {
    Check(SameBytes(CachedBytes(mode.variable), before));
  }
  Check(CachedBytes(mode.variable).size() == buffer.size);
  Check(StripConfigValues(g_tail).size() <= g_tail.size());

  Access access = VariableConfigAccess();
  // The first text has the proper header of the variable, so that the tail behind it is put to the
  // test; the second leaves the header itself to chance.
  for (const std::u16string& text : {*GetConfigHeader(buffer) + g_tail, u"GUID=" + g_tail}) {
    const char16_t* progress = nullptr;
    access.RouteConfig(&access, text.c_str(), &progress);
    // Progress may point at the closing zero, hence the second <=. If it were left null, the check
    // would fail.
    Check(progress >= text.data() && progress <= text.data() + text.size());
  }
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
