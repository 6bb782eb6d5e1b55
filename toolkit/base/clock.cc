#include "toolkit/base/clock.h"

#include <algorithm>
#include <bit>

#include "platform/runtime/module_state.h"
#include "platform/runtime/time_stamp.h"
#include "platform/uefi/system_table.h"

namespace orvo {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;
constexpr size_t kMicrosecondsPerMillisecond = 1000;

// A stall can only run over, so the shortest of a few is the truest.
uint64_t MeasureTscFrequency() {
  constexpr int kTrials = 3;
  uint64_t shortest = UINT64_MAX;
  for (int trial = 0; trial < kTrials; ++trial) {
    const uint64_t start = ReadTimeStampCounter();
    Boot().Stall(kMicrosecondsPerMillisecond);
    shortest = std::min(shortest, ReadTimeStampCounter() - start);
  }
  return std::max<uint64_t>(shortest, 1) * kMillisecondsPerSecond;
}

struct Calibration {
  uint64_t frequency = MeasureTscFrequency();
};

ModuleState<Calibration> g_calibration;

}  // namespace

uint64_t GetTscFrequency() { return g_calibration->frequency; }

Instant TscToMilliseconds(uint64_t counter) {
  // The remainder is cut to this many bits, so that its product cannot overflow.
  constexpr int kRemainderBits = 34;
  const uint64_t frequency = GetTscFrequency();
  const uint64_t remainder = counter % frequency;
  const int shift = std::max(0, static_cast<int>(std::bit_width(remainder)) - kRemainderBits);
  return static_cast<Instant>(counter / frequency * kMillisecondsPerSecond +
                              (remainder >> shift) * kMillisecondsPerSecond / (frequency >> shift));
}

Instant NowInMilliseconds() { return TscToMilliseconds(ReadTimeStampCounter()); }

}  // namespace orvo
