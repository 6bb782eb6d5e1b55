// Widgets that change by themselves cost nothing while nothing shows, and values do not pile up.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "tests/bench/ratio.h"
#include "tests/support/gui_rig.h"
#include "toolkit/widgets/animated_image.h"
#include "toolkit/widgets/clock_display.h"
#include "toolkit/widgets/date_editor.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/image_panel.h"
#include "toolkit/widgets/toggle_switch.h"

namespace orvo::test {
namespace {

// Runs widgets in a rig on a fake firmware and reports two figures: how often the screen is
// written while nobody does anything, and how many heap bytes stay behind per change of value. The
// first benchmark builds up one scene, so its order counts: the clock is measured alone, then a
// running animation is added and a panel laid over both. The second puts the same 200 changes
// through its widgets twice and compares the heap after each round.
void IdleWidgetsDrawNothing(benchmark::State& state) {
  FakeFirmware firmware;
  GuiRig rig;
  const auto copies = [&](int milliseconds) {
    // Draws what was just added before the record is cleared, so that a first paint does not count
    // as idle work.
    rig.Turn();
    firmware.screen.ClearBlts();
    rig.Wait(milliseconds);
    return static_cast<double>(firmware.screen.blts().size());
  };
  for (auto _ : state) {
    rig.Add<CClockDisplay>(rig.root());
    ReportRatio("clock: screen copies / minute", copies(60'000), AtMost(1));
    rig.Add<CAnimatedImage>(rig.root(), {At{0, 100}}).SetRunning(true);
    rig.Add<CImagePanel>(rig.root(),
                         {Sized{400, 400}, property::kBackground.normal(theme::kPanel)});
    ReportRatio("covered clock and fan: screen copies / minute", copies(60'000), AtMost(0));
  }
}
BENCHMARK(IdleWidgetsDrawNothing)->Iterations(1);

void ValueChangesKeepMemoryFlat(benchmark::State& state) {
  FakeFirmware firmware;
  GuiRig rig;
  CViewNode& root = rig.root();
  CControl* numbers[] = {&rig.Add<CStaticText>(root, {Sized{99, 28}}), &rig.Add<CButton>(root),
                         &rig.Add<CEditField>(root), &rig.Add<CToggleSwitch>(root)};
  auto& date = rig.Add<CDateEditor>(root);
  date.SetValueKind(ValueKind::kDate);
  const auto memory_after_changes = [&] {
    for (uint16_t change = 0; change < 200; ++change) {
      for (CControl* control : numbers) {
        control->SetValue(NumberRange{0, 999});
        control->SetValueKind(ValueKind::kUInt16);
        control->SetDisplayValue(change);
      }
      date.SetDisplayValue(EFI_TIME{change, 1, 1});
      rig.Turn();
      // The record of screen copies lives on the heap too and would otherwise be counted as memory
      // that the widgets keep.
      firmware.screen.ClearBlts();
    }
    return static_cast<double>(mallinfo2().uordblks);
  };
  for (auto _ : state) {
    // The first round fills the caches of glyphs and pictures.
    const double before = memory_after_changes();
    // Only the growth in the second round counts. If 1,600 bytes stayed after its 200 changes, the
    // figure would be 8, just within the limit.
    ReportRatio("widgets: bytes kept / value change", (memory_after_changes() - before) / 200,
                AtMost(8));
  }
}
BENCHMARK(ValueChangesKeepMemoryFlat)->Iterations(1);

}  // namespace
}  // namespace orvo::test
