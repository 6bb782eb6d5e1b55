#include "core/strings/console_wording.h"

#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "platform/uefi/console.h"
#include "platform/uefi/system_table.h"

namespace orvo {
namespace {

bool ConsoleShows(const std::u16string& text) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* output = System().ConOut;
  return output == nullptr || !Failed(output->TestString(output, text.c_str()));
}

}  // namespace

Wording Worded(Text text) {
  return [text](std::string_view language) {
    return StringById(OwnPackage(), StringId(text), language).value_or(u"");
  };
}

std::u16string ShownOnConsole(const Wording& wording) {
  std::u16string text = wording({});
  if (!ConsoleShows(text)) text = wording(kEnglish);
  return text;
}

std::u16string ShownOnConsole(Text text) { return ShownOnConsole(Worded(text)); }

}  // namespace orvo
