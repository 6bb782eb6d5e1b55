#include "platform/uefi/pages.h"

#include <cstdint>
#include <utility>

namespace orvo {
namespace {

size_t PagesFor(size_t size) { return size / EFI_PAGE_SIZE + (size % EFI_PAGE_SIZE != 0); }

}  // namespace

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept {
  if (this == &other) return *this;
  Free();
  address_ = std::exchange(other.address_, 0);
  pages_ = std::exchange(other.pages_, 0);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

PageBlock PageBlock::Allocate(size_t size) {
  PageBlock block = AllocateToFill(size);
  ZeroBytes(block.bytes());
  return block;
}

PageBlock PageBlock::AllocateToFill(size_t size) {
  PageBlock block;
  EFI_PHYSICAL_ADDRESS address = 0;
  if (size == 0 || size > SIZE_MAX - EFI_PAGE_SIZE ||
      Failed(
          Boot().AllocatePages(AllocateAnyPages, EfiBootServicesData, PagesFor(size), &address))) {
    return block;
  }
  block.address_ = address;
  block.pages_ = PagesFor(size);
  block.size_ = size;
  return block;
}

void PageBlock::Free() {
  size_ = 0;
  if (address_ != 0) Boot().FreePages(std::exchange(address_, 0), std::exchange(pages_, 0));
}

}  // namespace orvo
