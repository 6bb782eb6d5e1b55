// Owners of whole pages from the firmware, for large blocks that this driver keeps to itself. The
// firmware hands out and takes back a large block of pages for far less work than a pool block of
// the same size costs it.
#pragma once

#include <algorithm>

#include "platform/uefi/bytes.h"
#include "platform/uefi/system_table.h"

namespace orvo {

class PageBlock {
 public:
  PageBlock() = default;
  PageBlock(PageBlock&& other) noexcept { *this = std::move(other); }
  PageBlock& operator=(PageBlock&& other) noexcept;
  ~PageBlock() { Free(); }

  // Zero-filled. It is false when the firmware has no room, or for nothing.
  [[nodiscard]] static PageBlock Allocate(size_t size);
  // The same with the bytes left as they come, for a caller that writes every one before it reads.
  [[nodiscard]] static PageBlock AllocateToFill(size_t size);

  explicit operator bool() const { return size_ != 0; }
  size_t size() const { return size_; }
  MutableBytes bytes() { return {reinterpret_cast<uint8_t*>(address_), size_}; }
  ByteView bytes() const { return {reinterpret_cast<const uint8_t*>(address_), size_}; }
  ByteView view() const { return bytes(); }

  // Forgets the bytes from `size` on; the pages stay as they were allocated.
  void Truncate(size_t size) { size_ = std::min(size_, size); }

 private:
  void Free();

  EFI_PHYSICAL_ADDRESS address_ = 0;
  size_t pages_ = 0;
  size_t size_ = 0;
};

}  // namespace orvo
