// The C allocator and operator new, over the firmware's pages and pool.
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "platform/runtime/image.h"
#include "platform/runtime/small_block_heap.h"
#include "platform/uefi/system_table.h"

namespace orvo {
namespace {

// The lists are worked on with interrupts held off, which costs a few instructions where raising
// the task priority cost two calls into the firmware for every block. A call into the firmware may
// let interrupts in again, so before one the task priority is raised as well: to the highest level
// at which the firmware still serves pages, which keeps out every notify function that could
// allocate. It comes down again only once the lists are whole.
class FirmwareSource final : public HeapSource {
 public:
  void* TakePages(size_t count) override {
    HoldOffNotifyFunctions();
    EFI_PHYSICAL_ADDRESS address = 0;
    if (Failed(Boot().AllocatePages(AllocateAnyPages, EfiBootServicesData, count, &address))) {
      return nullptr;
    }
    return reinterpret_cast<void*>(address);
  }
  void GivePages(void* pages, size_t count) override {
    HoldOffNotifyFunctions();
    Boot().FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(pages), count);
  }
  void* TakePool(size_t size) override {
    void* block = nullptr;
    return Failed(Boot().AllocatePool(EfiBootServicesData, size, &block)) ? nullptr : block;
  }
  void GivePool(void* block) override { Boot().FreePool(block); }

  uintptr_t Lock() override {
    uintptr_t flags = 0;
    asm volatile("pushfq\n\tpopq %0\n\tcli" : "=r"(flags) : : "memory");
    return flags;
  }
  // Interrupts are let in before the priority comes down, so that the notify functions that it
  // held off run as they would anywhere else.
  void Unlock(uintptr_t callers) override {
    if ((callers & kInterruptsEnabled) != 0) {
      asm volatile("sti" : : : "memory");
    } else {
      asm volatile("cli" : : : "memory");
    }
    if (std::exchange(raised_, false)) Boot().RestoreTPL(callers_tpl_);
  }

 private:
  static constexpr uintptr_t kInterruptsEnabled = uintptr_t{1} << 9;  // IF, in RFLAGS.

  void HoldOffNotifyFunctions() {
    if (!std::exchange(raised_, true)) callers_tpl_ = Boot().RaiseTPL(TPL_NOTIFY);
  }

  bool raised_ = false;
  EFI_TPL callers_tpl_ = TPL_APPLICATION;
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
