// The graphical setup on the host: what a tab costs on its first visit, beside a full repaint. The
// target is the machine's row, as a repaint here sends nothing to a screen.
// Under callgrind, ORVO_COUNT_TAB=N counts the instructions of the Nth tab's first visit alone:
//
//   ORVO_COUNT_TAB=3 valgrind --tool=callgrind --instr-atstart=no
//       build/firmware/bin/bench --benchmark_filter=FirstVisitsOfTabs
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/bench/ratio.h"
#include "tests/support/setup_rig.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo::test {
namespace {

constexpr int kTabs = 8;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void FirstVisitsOfTabs(benchmark::State& state) {
  const char* counted = std::getenv("ORVO_COUNT_TAB");
  const int counted_tab = counted != nullptr ? std::atoi(counted) : 0;
  for (auto _ : state) {
    FakeFirmware firmware;
    SetupRig rig;
    rig.EnterSetup();
    rig.Settle();
    std::vector<double> visits;
    for (int tab = 1; tab <= kTabs; ++tab) {
      if (tab == counted_tab) CALLGRIND_START_INSTRUMENTATION;
      visits.push_back(SecondsOf([&] { rig.Press(SCAN_RIGHT); }));
      if (tab == counted_tab) CALLGRIND_STOP_INSTRUMENTATION;
      rig.Settle();
      rig.Wait(500);  // As the machine's bench rests after each key.
    }
    std::vector<double> repaints;
    for (int repaint = 0; repaint < 9; ++repaint) {
      repaints.push_back(SecondsOf([&] {
        CRedrawManager::Instance().GetScreenView()->DropSurfaces();
        CRedrawManager::Instance().InvalidateAll();
        rig.Turn();
      }));
    }
    ReportRatio("setup on the host: first visit of a tab / full repaint",
                Median(visits) / Median(repaints), kNoTarget);
  }
}
BENCHMARK(FirstVisitsOfTabs)->Iterations(1);

}  // namespace
}  // namespace orvo::test
