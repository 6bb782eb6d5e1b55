// The heap under `malloc` and `new`. Under emulation a call into the firmware's pool costs
// thousands of instructions, and a page of setup makes thousands of small blocks; so small blocks
// are carved from runs of whole pages and kept on a free list of their size once freed, to be
// handed out again for a few instructions. Larger blocks go to the pool. The firmware's side is a
// source, so that the host can run the heap over a fake one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvo {

// Where the heap takes its memory from, and how it keeps out code that interrupts it.
class HeapSource {
 public:
  // Each returns null when there is no room.
  virtual void* TakePages(size_t count) = 0;
  virtual void GivePages(void* pages, size_t count) = 0;
  virtual void* TakePool(size_t size) = 0;
  virtual void GivePool(void* block) = 0;

  // The firmware calls notify functions in the midst of other code, so the lists are worked on
  // with those held off; Lock returns what Unlock needs to let them in again.
  virtual uintptr_t Lock() = 0;
  virtual void Unlock(uintptr_t callers) = 0;

 protected:
  ~HeapSource() = default;
};

class SmallBlockHeap {
 public:
  // Blocks of up to this many bytes are carved from runs of pages.
  static constexpr size_t kLargestSmallBlock = 4080;
  static constexpr size_t kPageSize = 4096;
  static constexpr size_t kPagesPerRun = 16;

  explicit constexpr SmallBlockHeap(HeapSource& source) : source_(source) {}
  SmallBlockHeap(const SmallBlockHeap&) = delete;
  SmallBlockHeap& operator=(const SmallBlockHeap&) = delete;

  // Aligned for any type, and not cleared: what a freed block held may still be in it. Null when
  // the source has no room, or when the size cannot be met.
  void* Allocate(size_t size);
  // Cleared, as `calloc` and every `new` promise.
  void* AllocateZeroed(size_t count, size_t size);
  // Takes null, a small block or a large one.
  void Free(void* bytes);
  // Moves what the block holds, up to the smaller of the two sizes, to a block of the new size.
  // Null, with the block as it was, when there is no room.
  void* Reallocate(void* bytes, size_t size);

  // What was asked for when the block was allocated.
  static size_t SizeOf(const void* bytes);

  // Gives back the runs that hold no block, which the heap keeps for blocks to come.
  void GiveBackEmptyRuns();

  // Runs of pages taken and not yet given back.
  size_t runs() const { return runs_; }

 private:
  struct Run;
  struct FreeBlock;

  // A class's runs that have room for another block, the most recently freed into first.
  struct SizeClass {
    Run* with_room = nullptr;
    // Kept rather than given back, so that a run is not taken and given back over and over.
    size_t empty_runs = 0;
  };

  static constexpr size_t kClasses = 27;

  void* AllocateSmall(size_t size);
  Run* RunWithRoom(size_t size_class);
  void Release(Run& run);
  void Unlink(Run& run);
  void LinkFirst(Run& run);

  HeapSource& source_;
  SizeClass classes_[kClasses] = {};
  size_t runs_ = 0;
};

}  // namespace orvo
