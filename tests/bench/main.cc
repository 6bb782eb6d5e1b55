// The benchmarks' own main. The firmware's heap takes pages that are already there, where the
// host's C library gives freed memory back to the kernel and takes it again, and the kernel clears
// each page as it is touched anew. A list that is filled and let go again and again would pay for
// that each time, the larger list the more, so here the C library keeps what it was given.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <limits>

namespace {

constexpr int kHeapGrowth = 64 << 20;

void KeepFreedMemory() {
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  mallopt(M_MMAP_THRESHOLD, kHeapGrowth);
  mallopt(M_TOP_PAD, kHeapGrowth);
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
