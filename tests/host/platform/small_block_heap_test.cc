// The heap under malloc and new, over pages and pool of its own.
#include "platform/runtime/small_block_heap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace orvo::test {
namespace {

constexpr size_t kLargest = SmallBlockHeap::kLargestSmallBlock;

// Pages and pool from the host's heap, each counted, and a lock that may not be taken twice.
class FakeSource final : public HeapSource {
 public:
  ~FakeSource() {
    for (const auto& [pages, count] : pages_) std::free(pages);
    for (void* block : pool_) std::free(block);
  }

  void* TakePages(size_t count) override {
    EXPECT_TRUE(locked_) << "the lists change while others may run";
    if (std::exchange(fail_next_, false)) return nullptr;
    void* pages = std::aligned_alloc(SmallBlockHeap::kPageSize, count * SmallBlockHeap::kPageSize);
    std::memset(pages, kJunk, count * SmallBlockHeap::kPageSize);
    pages_[pages] = count;
    return pages;
  }
  void GivePages(void* pages, size_t count) override {
    EXPECT_TRUE(locked_);
    ASSERT_EQ(pages_.at(pages), count);
    pages_.erase(pages);
    std::free(pages);
  }
  void* TakePool(size_t size) override {
    if (std::exchange(fail_next_, false)) return nullptr;
    // Eight bytes past an alignment of 16, as the firmware's pool may give.
    auto* block = static_cast<uint8_t*>(std::aligned_alloc(16, (size + 8 + 15) / 16 * 16)) + 8;
    std::memset(block, kJunk, size);
    pool_.insert(block);
    return block;
  }
  void GivePool(void* block) override {
    ASSERT_EQ(pool_.erase(block), 1) << "not a block of the pool";
    std::free(static_cast<uint8_t*>(block) - 8);
  }
  uintptr_t Lock() override {
    EXPECT_FALSE(locked_);
    locked_ = true;
    return kCallers;
  }
  void Unlock(uintptr_t callers) override {
    EXPECT_TRUE(locked_);
    EXPECT_EQ(callers, kCallers);
    locked_ = false;
  }

  size_t pages() const {
    size_t total = 0;
    for (const auto& [pages, count] : pages_) total += count;
    return total;
  }
  size_t pool_blocks() const { return pool_.size(); }
  void FailNext() { fail_next_ = true; }

  static constexpr uint8_t kJunk = 0xA5;

 private:
  static constexpr uintptr_t kCallers = 8;

  std::map<void*, size_t> pages_;
  std::set<void*> pool_;
  bool locked_ = false;
  bool fail_next_ = false;
};

class SmallBlockHeapTest : public testing::Test {
 protected:
  // Fills a block with a pattern of its own, to find out later whether another block overlapped it.
  static void Mark(void* bytes, size_t size, uint8_t seed) {
    auto* at = static_cast<uint8_t*>(bytes);
    for (size_t index = 0; index < size; ++index) at[index] = static_cast<uint8_t>(seed + index);
  }
  static bool Marked(const void* bytes, size_t size, uint8_t seed) {
    const auto* at = static_cast<const uint8_t*>(bytes);
    for (size_t index = 0; index < size; ++index) {
      if (at[index] != static_cast<uint8_t>(seed + index)) return false;
    }
    return true;
  }

  FakeSource source;
  SmallBlockHeap heap{source};
};

TEST_F(SmallBlockHeapTest, BlocksOfEverySizeAreAlignedApartAndTheirOwn) {
  const std::vector<size_t> sizes = {
      0,     1,     8,    15,   16,   17,   112,  113,  128,      129,          200,
      496,   497,   1008, 1009, 2032, 2033, 4064, 4065, kLargest, kLargest + 1, kLargest + 17,
      10000, 100000};
  std::vector<void*> blocks;
  for (size_t index = 0; index < sizes.size(); ++index) {
    void* bytes = heap.Allocate(sizes[index]);
    ASSERT_NE(bytes, nullptr) << sizes[index];
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % alignof(std::max_align_t), 0) << sizes[index];
    EXPECT_EQ(SmallBlockHeap::SizeOf(bytes), sizes[index]);
    Mark(bytes, sizes[index], static_cast<uint8_t>(index));
    blocks.push_back(bytes);
  }
  // Only the blocks above the bound come from the pool.
  EXPECT_EQ(source.pool_blocks(), 3 + 1);
  for (size_t index = 0; index < sizes.size(); ++index) {
    EXPECT_TRUE(Marked(blocks[index], sizes[index], static_cast<uint8_t>(index))) << sizes[index];
    heap.Free(blocks[index]);
  }
  EXPECT_EQ(source.pool_blocks(), 0);
  heap.GiveBackEmptyRuns();
  EXPECT_EQ(source.pages(), 0);
}

TEST_F(SmallBlockHeapTest, AFreedBlockIsHandedOutAgainForItsClassOnly) {
  void* first = heap.Allocate(100);
  heap.Free(first);
  EXPECT_EQ(heap.Allocate(100), first);
  void* other = heap.Allocate(300);
  EXPECT_NE(other, first);
  heap.Free(other);
  EXPECT_NE(heap.Allocate(100), other);
  EXPECT_EQ(heap.runs(), 2);
}

TEST_F(SmallBlockHeapTest, ZeroedBlocksAreClearedWhateverTheyHeldBefore) {
  for (const size_t size : {size_t{24}, size_t{700}, kLargest, kLargest + 100}) {
    void* used = heap.Allocate(size);
    Mark(used, size, 1);
    heap.Free(used);
    auto* bytes = static_cast<uint8_t*>(heap.AllocateZeroed(1, size));
    if (size <= kLargest) EXPECT_EQ(bytes, used) << size;
    EXPECT_EQ(std::count(bytes, bytes + size, 0), size) << size;
    heap.Free(bytes);
  }
  EXPECT_EQ(heap.AllocateZeroed(SIZE_MAX / 2, 3), nullptr);
  EXPECT_EQ(heap.Allocate(SIZE_MAX - 4), nullptr);
}

TEST_F(SmallBlockHeapTest, ReallocationKeepsTheBytesUpAndDownAndAcrossTheBound) {
  auto* bytes = static_cast<uint8_t*>(heap.Allocate(20));
  Mark(bytes, 20, 7);
  // 20 and 24 bytes share a class, so the block stays.
  EXPECT_EQ(heap.Reallocate(bytes, 24), bytes);
  EXPECT_EQ(SmallBlockHeap::SizeOf(bytes), 24);
  bytes = static_cast<uint8_t*>(heap.Reallocate(bytes, 3000));
  EXPECT_TRUE(Marked(bytes, 20, 7));
  Mark(bytes, 3000, 9);
  bytes = static_cast<uint8_t*>(heap.Reallocate(bytes, 50000));
  EXPECT_EQ(source.pool_blocks(), 1);
  EXPECT_TRUE(Marked(bytes, 3000, 9));
  bytes = static_cast<uint8_t*>(heap.Reallocate(bytes, 10));
  EXPECT_EQ(source.pool_blocks(), 0);
  EXPECT_TRUE(Marked(bytes, 10, 9));

  source.FailNext();
  EXPECT_EQ(heap.Reallocate(bytes, 9000), nullptr);
  EXPECT_TRUE(Marked(bytes, 10, 9));
  heap.Free(bytes);
  heap.Free(heap.Reallocate(nullptr, 5));
  heap.GiveBackEmptyRuns();
  EXPECT_EQ(source.pages(), 0);
}

TEST_F(SmallBlockHeapTest, ManyBlocksFillSeveralRunsAndEmptyRunsAreGivenBackButOne) {
  constexpr size_t kSize = 200;
  constexpr size_t kCount = 1500;
  std::vector<void*> blocks;
  for (size_t index = 0; index < kCount; ++index) {
    blocks.push_back(heap.Allocate(kSize));
    Mark(blocks.back(), kSize, static_cast<uint8_t>(index));
  }
  const size_t runs = heap.runs();
  EXPECT_GE(runs, kCount * kSize / (SmallBlockHeap::kPagesPerRun * SmallBlockHeap::kPageSize));
  EXPECT_EQ(source.pages(), runs * SmallBlockHeap::kPagesPerRun);
  EXPECT_EQ(std::set(blocks.begin(), blocks.end()).size(), kCount);

  // Every other block freed leaves each run in use, and their places are taken again first.
  for (size_t index = 0; index < kCount; index += 2) heap.Free(blocks[index]);
  for (size_t index = 0; index < kCount; index += 2) blocks[index] = heap.Allocate(kSize);
  EXPECT_EQ(heap.runs(), runs);
  for (size_t index = 1; index < kCount; index += 2) {
    EXPECT_TRUE(Marked(blocks[index], kSize, static_cast<uint8_t>(index))) << index;
  }

  for (void* bytes : blocks) heap.Free(bytes);
  EXPECT_EQ(heap.runs(), 1);
  // The one kept serves the next block without taking pages.
  void* again = heap.Allocate(kSize);
  EXPECT_EQ(heap.runs(), 1);
  heap.Free(again);
  heap.GiveBackEmptyRuns();
  EXPECT_EQ(heap.runs(), 0);
  EXPECT_EQ(source.pages(), 0);
}

TEST_F(SmallBlockHeapTest, WithoutRoomItReturnsNullAndCarriesOn) {
  source.FailNext();
  EXPECT_EQ(heap.Allocate(64), nullptr);
  EXPECT_EQ(heap.runs(), 0);
  source.FailNext();
  EXPECT_EQ(heap.Allocate(kLargest + 1), nullptr);
  void* bytes = heap.Allocate(64);
  EXPECT_NE(bytes, nullptr);
  heap.Free(bytes);
  heap.Free(nullptr);
}

}  // namespace
}  // namespace orvo::test
