// Filling a list costs in proportion to its rows.
#include <benchmark/benchmark.h>

#include "tests/bench/ratio.h"
#include "tests/support/lists.h"
#include "toolkit/containers/vertical_list_container.h"

namespace orvo::test {
namespace {

// Times how two kinds of list are filled with 1,000 and with 100 rows, and reports the quotients
// against a limit of 12, where proportional cost gives about 10. Each fill takes its list off the
// shared rig's root again, within the timed span, so that lists do not gather there from run to
// run.
constexpr Box kWindow{100, 100, 420, 500};

void FillPage(GuiRig& rig, int rows) {
  auto& list = rig.Add<CVerticalListContainer>(rig.root(), {kWindow});
  AddButtonRows(rig, list, rows);
  rig.root().RemoveChild(list.GetView());
}

void FillOptions(GuiRig& rig, int rows) {
  auto& list = rig.Add<CDropDownList>(rig.root(), {kWindow});
  SetOptions(list, NumberedOptions(rows));
  rig.root().RemoveChild(list.GetView());
}

void FillIsLinear(benchmark::State& state) {
  const FakeFirmware firmware;
  GuiRig rig;
  const auto ratio = [&rig](void (*fill)(GuiRig&, int)) {
    const auto rows = [&](int count) {
      // The returned lambda outlives this call, so it needs its own copy of count.
      return [&, count] { return SecondsOf([&] { fill(rig, count); }); };
    };
    return FastestRatio(rows(1000), rows(100), 50);
  };
  for (auto _ : state) {
    ReportRatio("vertical list: 1,000 rows / 100 rows", ratio(FillPage), AtMost(12));
    ReportRatio("drop-down list: 1,000 rows / 100 rows", ratio(FillOptions), AtMost(12));
  }
}
BENCHMARK(FillIsLinear)->Iterations(1);

}  // namespace
}  // namespace orvo::test
