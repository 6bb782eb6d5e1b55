// Keys, clicks and ticks in any order, on the text-mode application and the dialogs that it opens,
// while a driver's forms come and go.

#include <fuzzer/FuzzedDataProvider.h>

#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/hooks/hooks.h"
#include "core/strings/languages.h"
#include "forms/actions/setup_actions.h"
#include "forms/model/lookup.h"
#include "tests/fuzz/check.h"
#include "tests/support/engine.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/forms/sample_driver.h"
#include "tests/support/forms/text_setup.h"

namespace orvo::test {
namespace {

constexpr size_t kMostActions = 120;

// Repeats are weights: Down and Enter each have 3 of the 30 places, so that runs move through
// pages and open things more often than they leave. The empty KeyData tries a key report that
// carries nothing.
constexpr KeyData kKeys[] = {Key(SCAN_DOWN),
                             Key(SCAN_DOWN),
                             Key(SCAN_DOWN),
                             Key(SCAN_UP),
                             Key(SCAN_LEFT),
                             Key(SCAN_RIGHT),
                             Key(SCAN_HOME),
                             Key(SCAN_END),
                             Key(SCAN_PAGE_UP),
                             Key(SCAN_PAGE_DOWN),
                             Key(SCAN_ESC),
                             Key(SCAN_F2),
                             Key(SCAN_F5),
                             Key(SCAN_F10),
                             Key(u'\r'),
                             Key(u'\r'),
                             Key(u'\r'),
                             Key(u'\t'),
                             Key(u'\t', EFI_LEFT_SHIFT_PRESSED),
                             Key(u'\b'),
                             Key(u'+'),
                             Key(u'-'),
                             Key(u'0'),
                             Key(u'1'),
                             Key(u'9'),
                             Key(u'f'),
                             Key(u'k'),
                             Key(u'm'),
                             Key(u'語'),
                             KeyData{}};

constexpr PointerButtons kClicks[] = {PointerButtons::kClick, PointerButtons::kDoubleClick,
                                      PointerButtons::kPrimary, PointerButtons::kSecondary};

// These scan codes are also in kKeys, so the input can reach each handler.
constexpr HotkeyEntry kHotkeys[] = {
    {SCAN_F2, [] { DiscardChanges(); }},
    {SCAN_F5, [] { LoadDefaults(Caches().standard_defaults); }},
    {SCAN_F10, [] { TextApplication()->AskToSaveAndExit(); }},
};

// A digest would take most of the time.
void EncodeQuickly(std::span<char16_t> password) { std::ranges::reverse(password.subspan(1)); }
constexpr HookEntry kHooks[] = {kOn<HOOK_ENCODE_PASSWORD, EncodeQuickly>};

// Whenever a dialog waits, it gets a key of the input, or ESC once that has run out.
void AnswerDialogs(FakeKeyboard& keyboard, FuzzedDataProvider& input) {
  // The handler arms itself again after each key, so a dialog opened by another dialog is answered
  // too. The ESC at the end keeps a dialog from waiting for input that will not come. Both
  // references must stay valid for as long as a dialog can wait.
  keyboard.WhenWaiting({[&] {
    keyboard.Press(input.remaining_bytes() != 0 ? input.PickValueInArray(kKeys) : Key(SCAN_ESC));
    AnswerDialogs(keyboard, input);
  }});
}

// Does one step of the run. Numbers 0 to 4 choose a special action and 5 to 31 fall through to a
// key, so 27 of the 32 numbers press one.
void Act(FuzzedDataProvider& input, SampleDriver& sample) {
  enum { kClick, kJump, kTick, kAddForms, kRemoveForms, kLastKey = 31 };
  switch (input.ConsumeIntegralInRange<int>(0, kLastKey)) {
    case kClick:
      // Both ranges go past an 80 by 25 screen, so clicks that hit nothing are tried as well.
      return Give(ActionData(PointerRecord{input.ConsumeIntegralInRange<uint32_t>(0, 32),
                                           input.ConsumeIntegralInRange<uint32_t>(0, 101),
                                           input.PickValueInArray(kClicks)}));
    case kJump:
      // The upper end is the number of pages, which is one past the last index, so ShowPage is
      // also asked for a page that does not exist.
      TextApplication()->ShowPage(input.ConsumeIntegralInRange<size_t>(0, Tables().pages.size()),
                                  PageChange::kPageChange);
      return TextApplication()->Present();
    case kTick:
      return Give(ActionData(Ticks{1}));
    case kAddForms:
      // The two guards keep adding and removing in turn: a second add, or a removal with nothing
      // there, does nothing.
      if (sample.extra_forms() == nullptr) sample.AddExtraForms();
      return;
    case kRemoveForms:
      if (sample.extra_forms() != nullptr) sample.RemoveExtraForms();
      return;
    default:
      return Give(ActionData(input.PickValueInArray(kKeys)));
  }
}

// The one control with the focus can be seen, and is within the frame.
void CheckFocus() {
  // Needs a current page, so Run calls this only while no exit has been requested.
  const MainFrame& frame = TextApplication()->CurrentPage()->main_frame();
  for (const auto& control : frame.controls()) {
    // The control's own flag and the frame's idea of the focus must agree, and a control may be in
    // editing only while it has the focus.
    Check(control->focused() == (control.get() == frame.FocusedControl()));
    Check(control->focused() || !control->editing());
    if (!control->focused()) continue;
    const TextArea& area = control->area();
    // The area must end above the last row. With 25 rows, an area at row 20 may be 3 high (23 <
    // 24) but not 4.
    Check(area.height != 0 && area.row + area.height < ScreenGeometry().rows - 1);
  }
}

// The order counts: the console mode is settled before the engine starts, the hooks are bound
// before any form is shown, and the dialogs have their answers before the first page is opened.
void Run(FakeFirmware& firmware, FuzzedDataProvider& input) {
  if (input.ConsumeBool()) firmware.console.SetModes({{80, 25}});
  Check(StartEngine() == EFI_SUCCESS);
  BindHookTable(kHooks);
  Engine().PostKeyTimer.Close();
  Engine().PostState = PostState::kInSetup;
  LoadLanguageList();
  SampleDriver sample;
  Check(sample.Start() == EFI_SUCCESS);
  PublishTextSetupForms(firmware);
  Check(StartTextSetup(kHotkeys) == EFI_SUCCESS);
  AnswerDialogs(firmware.keyboard, input);

  // The forms of the two test drivers are the last.
  TextApplication()->ShowPage(Tables().pages.size() - input.ConsumeIntegralInRange(0, 5),
                              PageChange::kPageChange);
  // The draw above can be 0, which again asks for the index just past the last page.
  TextApplication()->Present();
  for (size_t left = kMostActions; left > 0 && input.remaining_bytes() != 0; --left) {
    Act(input, sample);
    // Leaves before CheckFocus, which looks at the current page.
    if (TextApplication()->exit_requested()) break;
    CheckFocus();
  }
  // After the release no application may remain. The sample driver is still alive here, as it goes
  // only when the function returns.
  ReleaseEngineResources(EFI_SUCCESS);
  Check(TextApplication() == nullptr);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::FakeFirmware firmware;
  FuzzedDataProvider input(data, size);
  orvo::test::Run(firmware, input);
  return 0;
}
