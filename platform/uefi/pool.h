// Owners of blocks from the firmware's pool. Unlike the containers, these report an empty pool to
// their caller, and their blocks may be taken from and handed to other drivers.
#pragma once

#include <memory>
#include <utility>

#include "platform/uefi/bytes.h"
#include "platform/uefi/system_table.h"

namespace orvo {

// Frees the block, if there is one, and clears the pointer.
template <typename T>
EFI_STATUS FreeAndClear(T** block) {
  if (block == nullptr || *block == nullptr) return EFI_SUCCESS;
  return Boot().FreePool(const_cast<std::remove_const_t<T>*>(std::exchange(*block, nullptr)));
}

struct PoolDeleter {
  void operator()(const void* block) const { FreeAndClear(&block); }
};

// A block that a protocol allocated for us.
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// A block of bytes with its size. It is false when it holds none, which is also what every failed
// allocation gives.
class Buffer {
 public:
  Buffer() = default;
  Buffer(Buffer&& other) noexcept { *this = std::move(other); }
  Buffer& operator=(Buffer&& other) noexcept;
  ~Buffer() { FreeAndClear(&data_); }

  // Zero-filled.
  [[nodiscard]] static Buffer Allocate(size_t size);
  // The same with the bytes left as they come, for a caller that writes every one before it reads.
  [[nodiscard]] static Buffer AllocateToFill(size_t size);
  [[nodiscard]] static Buffer CopyOf(ByteView bytes);
  [[nodiscard]] static Buffer Adopt(void* block, size_t size);

  explicit operator bool() const { return size_ != 0; }
  size_t size() const { return size_; }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  MutableBytes bytes() { return {data_, size_}; }
  ByteView bytes() const { return {data_, size_}; }
  ByteView view() const { return bytes(); }

  // Forgets the bytes from `size` on; the block stays where it is.
  void Truncate(size_t size) { size_ = std::min(size_, size); }

  // Hands the block to someone who will free it.
  [[nodiscard]] uint8_t* Release();

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// Moves the bytes to a zero-filled block of the new size. On failure the buffer is as it was.
[[nodiscard]] bool ReallocCopy(Buffer& buffer, size_t new_size);

}  // namespace orvo
