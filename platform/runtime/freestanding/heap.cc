// The C allocator and operator new, over the firmware's pool.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/runtime/image.h"
#include "platform/uefi/system_table.h"

namespace {

constexpr size_t kPoolAlignment = 8;
constexpr size_t kAlignment = alignof(std::max_align_t);

// Lies just before the bytes that are handed out.
struct BlockHeader {
  void* pool_block;
  size_t size;
};

BlockHeader& HeaderOf(void* bytes) { return static_cast<BlockHeader*>(bytes)[-1]; }

void* OrHalt(void* bytes) {
  if (bytes == nullptr) orvo::Halt("out of memory");
  return bytes;
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
  size_t total = 0;
  void* block = nullptr;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + kAlignment - kPoolAlignment, &total) ||
      orvo::Failed(orvo::Boot().AllocatePool(orvo::EfiBootServicesData, total, &block))) {
    return nullptr;
  }
  const size_t padding = reinterpret_cast<uintptr_t>(block) % kAlignment;
  void* bytes = static_cast<uint8_t*>(block) + padding + sizeof(BlockHeader);
  HeaderOf(bytes) = {block, size};
  return bytes;
}

void free(void* bytes) noexcept {
  if (bytes != nullptr) orvo::Boot().FreePool(HeaderOf(bytes).pool_block);
}

void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  void* bytes = __builtin_mul_overflow(count, size, &total) ? nullptr : malloc(total);
  return bytes != nullptr ? memset(bytes, 0, total) : nullptr;
}

void* realloc(void* bytes, size_t size) noexcept {
  void* moved = malloc(size);
  if (moved != nullptr && bytes != nullptr) {
    memcpy(moved, bytes, std::min(size, HeaderOf(bytes).size));
    free(bytes);
  }
  return moved;
}

}  // extern "C"

const std::nothrow_t std::nothrow{};

void* operator new(size_t size, const std::nothrow_t&) noexcept { return calloc(1, size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return calloc(1, size); }
void* operator new(size_t size) { return OrHalt(calloc(1, size)); }
void* operator new[](size_t size) { return OrHalt(calloc(1, size)); }

void operator delete(void* bytes) noexcept { free(bytes); }
void operator delete[](void* bytes) noexcept { free(bytes); }
void operator delete(void* bytes, size_t) noexcept { free(bytes); }
void operator delete[](void* bytes, size_t) noexcept { free(bytes); }
