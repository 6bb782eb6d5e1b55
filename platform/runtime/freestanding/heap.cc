// The C allocator and operator new, over the firmware's pages and pool.
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/runtime/image.h"
#include "platform/runtime/small_block_heap.h"
#include "platform/uefi/system_table.h"

namespace orvo {
namespace {

class FirmwareSource final : public HeapSource {
 public:
  void* TakePages(size_t count) override {
    EFI_PHYSICAL_ADDRESS address = 0;
    if (Failed(Boot().AllocatePages(AllocateAnyPages, EfiBootServicesData, count, &address))) {
      return nullptr;
    }
    return reinterpret_cast<void*>(address);
  }
  void GivePages(void* pages, size_t count) override {
    Boot().FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(pages), count);
  }
  void* TakePool(size_t size) override {
    void* block = nullptr;
    return Failed(Boot().AllocatePool(EfiBootServicesData, size, &block)) ? nullptr : block;
  }
  void GivePool(void* block) override { Boot().FreePool(block); }

  // The highest level at which the firmware still serves pages and pool.
  uintptr_t Lock() override { return Boot().RaiseTPL(TPL_NOTIFY); }
  void Unlock(uintptr_t callers) override { Boot().RestoreTPL(callers); }
};

constinit FirmwareSource g_source;
// Static constructors allocate, so the heap is ready before any of them runs.
constinit SmallBlockHeap g_heap(g_source);

void* OrHalt(void* bytes) {
  if (bytes == nullptr) Halt("out of memory");
  return bytes;
}

}  // namespace

void GiveBackSpareMemory() { g_heap.GiveBackEmptyRuns(); }

}  // namespace orvo

extern "C" {

void* malloc(size_t size) noexcept { return orvo::g_heap.Allocate(size); }

void free(void* bytes) noexcept { orvo::g_heap.Free(bytes); }

void* calloc(size_t count, size_t size) noexcept {
  return orvo::g_heap.AllocateZeroed(count, size);
}

void* realloc(void* bytes, size_t size) noexcept { return orvo::g_heap.Reallocate(bytes, size); }

}  // extern "C"

const std::nothrow_t std::nothrow{};

void* operator new(size_t size, const std::nothrow_t&) noexcept { return calloc(1, size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return calloc(1, size); }
void* operator new(size_t size) { return orvo::OrHalt(calloc(1, size)); }
void* operator new[](size_t size) { return orvo::OrHalt(calloc(1, size)); }

void operator delete(void* bytes) noexcept { free(bytes); }
void operator delete[](void* bytes) noexcept { free(bytes); }
void operator delete(void* bytes, size_t) noexcept { free(bytes); }
void operator delete[](void* bytes, size_t) noexcept { free(bytes); }
