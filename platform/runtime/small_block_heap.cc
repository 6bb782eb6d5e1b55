#include "platform/runtime/small_block_heap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

namespace orvo {
namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);
// What the pool promises.
constexpr size_t kPoolAlignment = 8;
constexpr size_t kRunBytes = SmallBlockHeap::kPagesPerRun * SmallBlockHeap::kPageSize;

// Lies just before the bytes that are handed out. `origin` is the run of a small block, or the
// pool's block that holds a large one.
struct BlockHeader {
  void* origin;
  size_t size;
};
static_assert(sizeof(BlockHeader) == kAlignment);

BlockHeader& HeaderOf(void* bytes) { return static_cast<BlockHeader*>(bytes)[-1]; }
const BlockHeader& HeaderOf(const void* bytes) {
  return static_cast<const BlockHeader*>(bytes)[-1];
}

// The sizes of the blocks of each class, their headers included: steps of 16 bytes up to 128,
// then four steps to each doubling, so that no more than a fifth of a block is wasted.
constexpr size_t kUnit = kAlignment;
constexpr size_t kFinestUpTo = 128;
constexpr size_t kStepsPerDoubling = 4;

constexpr auto kClassSizes = [] {
  std::array<size_t, 27> sizes = {};
  size_t count = 0;
  for (size_t size = 2 * kUnit; size <= kFinestUpTo; size += kUnit) sizes[count++] = size;
  for (size_t base = kFinestUpTo; base < SmallBlockHeap::kLargestSmallBlock; base *= 2) {
    for (size_t step = 1; step <= kStepsPerDoubling; ++step) {
      sizes[count++] = base + base / kStepsPerDoubling * step;
    }
  }
  return sizes;
}();
static_assert(kClassSizes.back() == SmallBlockHeap::kLargestSmallBlock + sizeof(BlockHeader));

constexpr size_t kLargestUnits = kClassSizes.back() / kUnit;

// The class of a block, by its size in units.
constexpr auto kClassOfUnits = [] {
  std::array<uint8_t, kLargestUnits + 1> classes = {};
  size_t size_class = 0;
  for (size_t units = 0; units <= kLargestUnits; ++units) {
    while (kClassSizes[size_class] < units * kUnit) ++size_class;
    classes[units] = static_cast<uint8_t>(size_class);
  }
  return classes;
}();

size_t ClassOf(size_t size) {
  return kClassOfUnits[(size + sizeof(BlockHeader) + kUnit - 1) / kUnit];
}

}  // namespace

struct SmallBlockHeap::FreeBlock {
  FreeBlock* next;
};

// Opens its run of pages; the blocks follow it.
struct alignas(kAlignment) SmallBlockHeap::Run {
  Run* previous;
  Run* next;
  FreeBlock* freed;
  // Where the blocks begin that were never handed out.
  uint8_t* fresh;
  uint32_t live;
  uint32_t size_class;

  uint8_t* end() { return reinterpret_cast<uint8_t*>(this) + kRunBytes; }
  size_t block_size() const { return kClassSizes[size_class]; }
  bool full() { return freed == nullptr && end() - fresh < static_cast<ptrdiff_t>(block_size()); }
};

void* SmallBlockHeap::Allocate(size_t size) {
  if (size <= kLargestSmallBlock) return AllocateSmall(size);
  // The pool aligns to 8, so up to 8 more bytes are taken for the padding.
  size_t total = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + kAlignment - kPoolAlignment, &total)) {
    return nullptr;
  }
  void* block = source_.TakePool(total);
  if (block == nullptr) return nullptr;
  const size_t padding = reinterpret_cast<uintptr_t>(block) % kAlignment;
  void* bytes = static_cast<uint8_t*>(block) + padding + sizeof(BlockHeader);
  HeaderOf(bytes) = {block, size};
  return bytes;
}

void* SmallBlockHeap::AllocateZeroed(size_t count, size_t size) {
  size_t total = 0;
  void* bytes = __builtin_mul_overflow(count, size, &total) ? nullptr : Allocate(total);
  return bytes != nullptr ? memset(bytes, 0, total) : nullptr;
}

void* SmallBlockHeap::AllocateSmall(size_t size) {
  const size_t size_class = ClassOf(size);
  const uintptr_t callers = source_.Lock();
  Run* run = RunWithRoom(size_class);
  void* block = nullptr;
  if (run != nullptr) {
    if (run->freed != nullptr) {
      block = std::exchange(run->freed, run->freed->next);
    } else {
      block = std::exchange(run->fresh, run->fresh + run->block_size());
    }
    if (run->live++ == 0) --classes_[size_class].empty_runs;
    if (run->full()) Unlink(*run);
  }
  source_.Unlock(callers);
  if (block == nullptr) return nullptr;
  auto* header = static_cast<BlockHeader*>(block);
  *header = {run, size};
  return header + 1;
}

SmallBlockHeap::Run* SmallBlockHeap::RunWithRoom(size_t size_class) {
  if (Run* run = classes_[size_class].with_room) return run;
  static_assert(sizeof(Run) % kAlignment == 0 && kClassSizes.size() == kClasses);
  void* pages = source_.TakePages(kPagesPerRun);
  if (pages == nullptr) return nullptr;
  ++runs_;
  auto* run = new (pages) Run{};
  run->fresh = reinterpret_cast<uint8_t*>(run + 1);
  run->size_class = static_cast<uint32_t>(size_class);
  ++classes_[size_class].empty_runs;
  LinkFirst(*run);
  return run;
}

void SmallBlockHeap::Free(void* bytes) {
  if (bytes == nullptr) return;
  const BlockHeader header = HeaderOf(bytes);
  if (header.size > kLargestSmallBlock) {
    source_.GivePool(header.origin);
    return;
  }
  Run& run = *static_cast<Run*>(header.origin);
  const uintptr_t callers = source_.Lock();
  if (run.full()) LinkFirst(run);
  auto* block = reinterpret_cast<FreeBlock*>(&HeaderOf(bytes));
  block->next = std::exchange(run.freed, block);
  if (--run.live == 0) {
    SizeClass& size_class = classes_[run.size_class];
    if (size_class.empty_runs > 0) {
      Release(run);
    } else {
      ++size_class.empty_runs;
    }
  }
  source_.Unlock(callers);
}

void* SmallBlockHeap::Reallocate(void* bytes, size_t size) {
  if (bytes == nullptr) return Allocate(size);
  BlockHeader& header = HeaderOf(bytes);
  // A block that stays in its class stays where it is.
  if (header.size <= kLargestSmallBlock && size <= kLargestSmallBlock &&
      ClassOf(header.size) == ClassOf(size)) {
    header.size = size;
    return bytes;
  }
  void* moved = Allocate(size);
  if (moved == nullptr) return nullptr;
  memcpy(moved, bytes, std::min(size, header.size));
  Free(bytes);
  return moved;
}

size_t SmallBlockHeap::SizeOf(const void* bytes) { return HeaderOf(bytes).size; }

void SmallBlockHeap::GiveBackEmptyRuns() {
  const uintptr_t callers = source_.Lock();
  for (SizeClass& size_class : classes_) {
    for (Run* run = size_class.with_room; run != nullptr;) {
      Run* next = run->next;
      if (run->live == 0) Release(*run);
      run = next;
    }
    size_class.empty_runs = 0;
  }
  source_.Unlock(callers);
}

void SmallBlockHeap::Release(Run& run) {
  Unlink(run);
  --runs_;
  source_.GivePages(&run, kPagesPerRun);
}

void SmallBlockHeap::Unlink(Run& run) {
  (run.previous != nullptr ? run.previous->next : classes_[run.size_class].with_room) = run.next;
  if (run.next != nullptr) run.next->previous = run.previous;
  run.previous = run.next = nullptr;
}

void SmallBlockHeap::LinkFirst(Run& run) {
  Run*& first = classes_[run.size_class].with_room;
  run.previous = nullptr;
  run.next = first;
  if (first != nullptr) first->previous = &run;
  first = &run;
}

}  // namespace orvo
