#include "platform/uefi/pool.h"

namespace orvo {

Buffer& Buffer::operator=(Buffer&& other) noexcept {
  if (this == &other) return *this;
  FreeAndClear(&data_);
  size_ = other.size_;
  data_ = other.Release();
  return *this;
}

Buffer Buffer::Allocate(size_t size) {
  Buffer buffer = AllocateToFill(size);
  ZeroBytes(buffer.bytes());
  return buffer;
}

Buffer Buffer::AllocateToFill(size_t size) {
  void* block = nullptr;
  if (size == 0 || Failed(Boot().AllocatePool(EfiBootServicesData, size, &block))) return {};
  return Adopt(block, size);
}

Buffer Buffer::CopyOf(ByteView bytes) {
  Buffer copy = AllocateToFill(bytes.size());
  CopyBytes(copy.bytes(), bytes);
  return copy;
}

Buffer Buffer::Adopt(void* block, size_t size) {
  Buffer buffer;
  buffer.data_ = static_cast<uint8_t*>(block);
  buffer.size_ = block != nullptr ? size : 0;
  return buffer;
}

uint8_t* Buffer::Release() {
  size_ = 0;
  return std::exchange(data_, nullptr);
}

bool ReallocCopy(Buffer& buffer, size_t new_size) {
  Buffer moved = Buffer::Allocate(new_size);
  if (moved.size() != new_size) return false;
  CopyBytes(moved.bytes(), buffer.view());
  buffer = std::move(moved);
  return true;
}

}  // namespace orvo
