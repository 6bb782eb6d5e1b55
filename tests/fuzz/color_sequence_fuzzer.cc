// Texts with colour sequences, drawn anywhere on a screen of any size: nothing is written beyond
// the screen, wrapping keeps every letter, and the console is never given a colour that it lacks.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "core/strings/text_tools.h"
#include "core/text_screen/post_messages.h"
#include "core/text_screen/text_drawing.h"
#include "core/text_screen/text_layout.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr uint8_t kLargestAttribute = 0x7F;

// Few enough letters that sequences come about by chance.
std::u16string ConsumeText(FuzzedDataProvider& input) {
  constexpr std::u16string_view kAlphabet = u"\x1B\x1B[[;;mm01347 \r\n\\xb日Z\xFFF1";
  std::u16string text;
  for (const uint8_t byte : input.ConsumeRemainingBytes<uint8_t>()) {
    text += kAlphabet[byte % kAlphabet.size()];
  }
  return text;
}

// Small, or what a caller gets who subtracts too much.
size_t ConsumePlace(FuzzedDataProvider& input) { return input.ConsumeIntegral<int8_t>(); }

void CheckWrapping(const std::u16string& text, size_t width) {
  const auto letters = [](const std::u16string& line) { return std::ranges::count(line, u'Z'); };
  ptrdiff_t kept = 0;
  for (const std::u16string& line : WrapTextToWidth(text, width)) kept += letters(line);
  // A carried sequence may hold some.
  Check(kept >= letters(text));
}

void Draw(FuzzedDataProvider& input) {
  SetScreenGeometry({input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>()});
  const TextArea area{ConsumePlace(input), ConsumePlace(input), ConsumePlace(input),
                      ConsumePlace(input)};
  const auto attribute = input.ConsumeIntegralInRange<uint8_t>(0, kLargestAttribute);
  const auto alignment = static_cast<TextAlignment>(input.ConsumeIntegralInRange(0, 2));
  const std::u16string text = ConsumeText(input);

  Check(StripColorCodes(text).size() <= text.size());
  CheckWrapping(text, area.width);
  DrawBox(area, attribute, {.frame = true, .shadow = true});
  WriteTextAligned(area.column, area.width, area.row, alignment, text, attribute);
  WriteTextBlock(area, text, attribute);
  WritePostMessage(text, MessagePlacement::kOwnLine);
  RelayoutTextBuffer(area.width);
  ShowPostMessageArea(area.row);
  WritePostMessage(text, MessagePlacement::kAtCursor);

  const std::span<const TextCell> cells = ActiveScreenCells();
  for (const TextCell cell : cells) Check(cell.attribute <= kLargestAttribute);
  for (const TextCell cell : cells.subspan(ScreenGeometry().cells())) Check(cell == kBlankCell);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::FakeFirmware firmware;
  firmware.console.SetModes({{100, 31}});
  FuzzedDataProvider input(data, size);
  orvo::test::Draw(input);
  return 0;
}
