// Any arguments and any keys, on a screen of any size: each dialog ends, answers within its range
// and, where it promises to, leaves the screen as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include "core/dialogs/message_boxes.h"
#include "core/dialogs/popup_menu.h"
#include "core/dialogs/selection_popup.h"
#include "core/engine/engine_state.h"
#include "core/text_screen/text_screen.h"
#include "tests/fuzz/check.h"
#include "tests/support/engine.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

// Bounds the keys that come before the closing ESC, and with them the length of one run.
constexpr size_t kMostKeys = 12;
constexpr KeyData kKeys[] = {Key(SCAN_UP),  Key(SCAN_DOWN), Key(SCAN_LEFT), Key(SCAN_RIGHT),
                             Key(SCAN_END), Key(SCAN_F1),   Key(u'\r'),     Key(u'\b'),
                             Key(u'a'),     Key(u'日')};

// The first byte read gives the length, up to 255, and each further byte picks a character by its
// remainder: of the seven, 9 picks index 2, a space. No character is zero, so c_str() hands on the
// whole text. Input that runs out just makes the text shorter.
std::u16string ConsumeText(FuzzedDataProvider& input) {
  constexpr std::u16string_view kAlphabet = u"ab  \r\n日";
  std::u16string text;
  for (const uint8_t byte : input.ConsumeBytes<uint8_t>(input.ConsumeIntegral<uint8_t>())) {
    text += kAlphabet[byte % kAlphabet.size()];
  }
  return text;
}

void ShowBox(FuzzedDataProvider& input) {
  const EFI_STRING_ID buttons[] = {input.ConsumeIntegral<uint8_t>(),
                                   input.ConsumeIntegral<uint8_t>()};
  const auto type = static_cast<BoxType>(input.ConsumeIntegral<uint8_t>());
  uint8_t button = 0;
  // The button count runs from 0 to 2, so the dialog is also asked to show none of the two
  // strings.
  TextMessageBoxEx(ConsumeText(input).c_str(), ConsumeText(input).c_str(),
                   ConsumeText(input).c_str(), 0, type, buttons, input.ConsumeIntegralInRange(0, 2),
                   nullptr, 0, &button, nullptr);
  Check(button <= kSecondButton);
}

// One box pointer goes through opening, update and closing in that order, each with a new text.
// Run compares the screen only after the closing step.
void ShowProgress(FuzzedDataProvider& input) {
  void* box = nullptr;
  for (const auto operation :
       {ProgressOperation::kOpen, ProgressOperation::kUpdate, ProgressOperation::kClose}) {
    TextProgressBox(operation, u"", ConsumeText(input).c_str(), nullptr,
                    input.ConsumeIntegral<uint8_t>(), &box, nullptr);
  }
}

void ShowMenu(FuzzedDataProvider& input) {
  // At least one item, since with an empty list no index could pass the check below.
  std::vector<PopupMenuItem> items(input.ConsumeIntegralInRange(1, 40));
  for (PopupMenuItem& item : items) {
    item.text = input.ConsumeIntegral<uint8_t>();
    item.state = static_cast<PopupItemState>(input.ConsumeIntegralInRange(0, 4));
    // ESC, the key that Run queues last, is the hot key of hidden items alone. The others share
    // F1, which is among kKeys.
    item.hot_key.scan_code = item.state == PopupItemState::kHidden ? SCAN_ESC : SCAN_F1;
  }
  // The start index may lie far outside the list, such as 200 with 3 items. The menu has to bring
  // it into range or answer EFI_UNSUPPORTED.
  uint16_t index = input.ConsumeIntegral<uint8_t>();
  const EFI_STATUS status =
      TextPopupMenu(nullptr, input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>(),
                    items.data(), items.size(), &index);
  Check(status == EFI_UNSUPPORTED || index < items.size());
}

void ShowFields(FuzzedDataProvider& input) {
  std::vector<std::vector<char16_t>> values(input.ConsumeIntegralInRange(1, 4));
  std::vector<PopupFieldItem> fields;
  for (std::vector<char16_t>& value : values) {
    // The buffer is full of x and has no terminator. The maximum length is one less than its size,
    // 89 for 90 and 0 for 1, which leaves room for one. The fields point into these buffers, so
    // values must neither grow nor be reassigned afterwards.
    value.assign(input.ConsumeIntegralInRange(1, 90), u'x');
    fields.push_back({.prompt = input.ConsumeIntegral<uint8_t>(),
                      .max_length = static_cast<uint8_t>(value.size() - 1),
                      .value = value.data()});
  }
  TextSelectionPopup(OwnPackage(), input.ConsumeIntegral<uint8_t>(), fields.data(), fields.size(),
                     nullptr);
}

void Run(FakeFirmware& firmware, FuzzedDataProvider& input) {
  Engine().PostKeyTimer.Close();
  Engine().PostState = PostState::kInSetup;
  // Either dimension may be 0. The new size is set before the screen is cleared and copied, so
  // that the copy compared at the end has the same geometry.
  SetScreenGeometry({input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>()});
  ClearTextScreen();
  const ScreenCells before = ActiveScreenCells();
  for (size_t count = input.ConsumeIntegralInRange<size_t>(0, kMostKeys); count > 0; --count) {
    firmware.keyboard.WhenWaiting({input.PickValueInArray(kKeys)});
  }
  // ESC comes after the chosen keys, so a dialog that still waits when they are used up gets a key
  // to leave by.
  firmware.keyboard.WhenWaiting({Key(SCAN_ESC)});
  // One dialog per run. Once the input is used up each pick gives the first element and each range
  // its minimum, so empty input shows a box on a screen of 0 by 0 with ESC as its only key.
  input.PickValueInArray({ShowBox, ShowProgress, ShowMenu, ShowFields})(input);
  // On a narrower screen a row may run on into the next, beyond the box.
  if (ScreenGeometry().columns >= kFallbackTextGeometry.columns)
    Check(ActiveScreenCells() == before);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::FakeFirmware firmware;
  firmware.console.SetModes({{100, 31}});
  orvo::test::StartEngine();
  FuzzedDataProvider input(data, size);
  orvo::test::Run(firmware, input);
  return 0;
}
