#include "netupdate/random.h"

#include "platform/runtime/module_state.h"
#include "platform/runtime/time_stamp.h"
#include "platform/uefi/bytes.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/rng.h"
#include "platform/uefi/system_table.h"

namespace orvo {
namespace {

// The finalizer of SplitMix64: each bit of the input moves about half of the output's.
constexpr uint64_t kFirstMultiplier = 0xBF58476D1CE4E5B9;
constexpr uint64_t kSecondMultiplier = 0x94D049BB133111EB;
constexpr int kFirstShift = 30;
constexpr int kSecondShift = 27;
constexpr int kLastShift = 31;

constexpr int kHalfWidth = 32;

uint64_t Mix(uint64_t value) {
  value = (value ^ value >> kFirstShift) * kFirstMultiplier;
  value = (value ^ value >> kSecondShift) * kSecondMultiplier;
  return value ^ value >> kLastShift;
}

// So that two draws in the same tick of a coarse counter still differ.
ModuleState<uint64_t> g_draws;

// The reading of the real-time clock, folded into 32 bits.
uint32_t ClockNumber() {
  EFI_TIME now = {};  // A clock that fails leaves it empty.
  Runtime().GetTime(&now, nullptr);
  const uint32_t moment = ~uint32_t{now.Hour} << 24 | now.Day << 16 | now.Minute << 8 | now.Second;
  return moment ^ (now.Year << 7) ^ now.Nanosecond;
}

uint32_t DrawFromCounterAndClock() {
  const uint64_t mixed =
      Mix(ReadTimeStampCounter() ^ Mix(uint64_t{ClockNumber()} << kHalfWidth ^ ++*g_draws));
  return static_cast<uint32_t>(mixed ^ mixed >> kHalfWidth);
}

}  // namespace

uint32_t MakeRandom32() {
  uint32_t value = 0;
  auto* const rng = LocateProtocol<EFI_RNG_PROTOCOL>();
  const MutableBytes bytes = WritableBytesOf(value);
  if (rng != nullptr && !Failed(rng->GetRNG(rng, nullptr, bytes.size(), bytes.data()))) {
    return value;
  }
  return DrawFromCounterAndClock();
}

}  // namespace orvo
