// Logs once a second how deep the firmware's stack has ever been used, and the memory that is free,
// and every half minute which images hold the memory taken since it began (census.h):
//   memory watch: stack 41320, free 402653184
#include <algorithm>
#include <span>

#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/event.h"
#include "platform/uefi/hob.h"
#include "tests/programs/common/free_memory.h"
#include "tests/programs/memory_watch_driver/census.h"

namespace orvo {
namespace {

constexpr uint64_t kUntouched = 0x5AC3'A53C'96E1'691E;

// The hand-off block that names a range of memory.
struct AllocationHob {
  static constexpr uint16_t kType = 2;
  static constexpr EFI_GUID kStack = Guid("4ED4BF27-4092-42E9-807D-527B1D00C9BD");

  EFI_HOB_GENERIC_HEADER header;
  EFI_GUID name;
  EFI_PHYSICAL_ADDRESS base;
  uint64_t length;
};

struct Watch {
  std::span<volatile uint64_t> stack;
  Event timer;
  int seconds = 0;
};

ModuleState<Watch> g_watch;

// Without its lowest page, which may be a guard.
std::span<volatile uint64_t> FindStack() {
  for (ByteView hobs = GetHobList(); hobs.size() >= sizeof(AllocationHob);) {
    const auto hob = ByteReader(hobs).Read<AllocationHob>();
    if (hob.header.HobType == AllocationHob::kType && hob.name == AllocationHob::kStack) {
      return {reinterpret_cast<volatile uint64_t*>(hob.base + EFI_PAGE_SIZE),
              (hob.length - EFI_PAGE_SIZE) / sizeof(uint64_t)};
    }
    hobs = hobs.subspan(hob.header.HobLength);
  }
  return {};
}

void MarkUnusedStack() {
  constexpr size_t kOwnFrame = 1024;
  const ScopedTpl no_interrupts(TPL_HIGH_LEVEL);
  const uintptr_t in_use = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - kOwnFrame;
  for (volatile uint64_t& word : g_watch->stack) {
    if (reinterpret_cast<uintptr_t>(&word) < in_use) word = kUntouched;
  }
}

void EFIAPI Report(EFI_EVENT, void*) {
  const std::span<volatile uint64_t> stack = g_watch->stack;
  const auto deepest =
      std::ranges::find_if(stack, [](uint64_t word) { return word != kUntouched; });
  DebugPrint("memory watch: stack %ld, free %ld\n", (stack.end() - deepest) * sizeof(uint64_t),
             test::FreeMemory());
  constexpr int kCensusSeconds = 30;
  if (++g_watch->seconds % kCensusSeconds == 0) test::ReportCensus();
}

}  // namespace

EFI_STATUS ImageMain() {
  g_watch->stack = FindStack();
  if (g_watch->stack.empty()) return EFI_NOT_FOUND;
  MarkUnusedStack();
  test::StartCensus();
  return CreateTimerEvent(g_watch->timer, Report, nullptr, TimerPeriodic, Seconds(1));
}

}  // namespace orvo
