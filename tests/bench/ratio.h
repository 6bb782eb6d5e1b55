// How a benchmark on the host adds a row to the table of ./test bench.
//
//   void FillIsLinear(benchmark::State& state) {
//     for (auto _ : state) {
//       const double large = FastestSeconds([] { Fill(1000); });
//       const double small = FastestSeconds([] { Fill(100); });
//       ReportRatio("list: 1,000 rows / 100 rows", large / small, AtMost(12));
//     }
//   }
//   BENCHMARK(FillIsLinear)->Iterations(1);
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string_view>

namespace orvo::test {

struct Target {
  std::string_view relation;
  double value;
};

constexpr Target AtMost(double value) { return {"<=", value}; }
constexpr Target AtLeast(double value) { return {">=", value}; }
// For a row that shows how another row's figure comes about.
inline constexpr Target kNoTarget = {"", 0};

inline void ReportRatio(std::string_view name, double ratio, Target target) {
  const char* table = std::getenv("ORVO_RATIOS");
  std::ofstream(table != nullptr ? table : "/dev/stdout", std::ios::app)
      << name << '\t' << ratio << '\t' << target.relation << '\t' << target.value << '\n';
}

// The fastest of several runs is the one that the machine's other work disturbed least.
template <typename Work>
double FastestSeconds(Work work, int runs = 7) {
  using Clock = std::chrono::steady_clock;
  double fastest = std::numeric_limits<double>::max();
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    work();
    fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return fastest;
}

}  // namespace orvo::test
