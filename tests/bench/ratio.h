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

template <typename Work>
double SecondsOf(Work work) {
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of several runs is the one that the machine's other work disturbed least.
template <typename Work>
double FastestSeconds(Work work, int runs = 7) {
  double fastest = std::numeric_limits<double>::max();
  for (int run = 0; run < runs; ++run) fastest = std::min(fastest, SecondsOf(work));
  return fastest;
}

// The ratio of the fastest figures of two measures, taken in turns, so that a stretch in which the
// machine is slower falls on both alike. Each measure gives seconds.
template <typename Measure, typename Against>
double FastestRatio(Measure measure, Against against, int rounds) {
  double fastest = std::numeric_limits<double>::max();
  double fastest_against = std::numeric_limits<double>::max();
  for (int round = 0; round < rounds; ++round) {
    fastest = std::min(fastest, measure());
    fastest_against = std::min(fastest_against, against());
  }
  return fastest / fastest_against;
}

}  // namespace orvo::test
