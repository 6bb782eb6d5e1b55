/*
 * Records each live block in `blocks_` under its address, with its size, type and whether it came
 * as pages. Both allocating services go through Allocate and both freeing ones end in Release,
 * which refuses a block that is unknown or of the other kind. Give adds blocks on behalf of the
 * fakes, past the limit.
 */
#include "tests/support/fake_pool.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "tests/support/fake_firmware.h"
#include "tests/support/text.h"

namespace orvo::test {
namespace {

// New blocks are not zero, so that code which relies on that shows it.
constexpr uint8_t kJunk = 0xAF;

// UEFI lets the two ranges of CopyMem overlap, which memcpy would not.
void EFIAPI CopyMem(void* to, const void* from, size_t size) { std::memmove(to, from, size); }
void EFIAPI SetMem(void* to, size_t size, uint8_t value) { std::memset(to, value, size); }

}  // namespace

FakePool::FakePool() {
  EFI_BOOT_SERVICES& boot = Firmware().boot;
  boot.AllocatePool = Serve<&FakePool::AllocatePool, Service::kAllocatePool>::Call;
  boot.FreePool = Serve<&FakePool::FreePool>::Call;
  boot.AllocatePages = Serve<&FakePool::AllocatePages, Service::kAllocatePages>::Call;
  boot.FreePages = Serve<&FakePool::FreePages>::Call;
  boot.CopyMem = CopyMem;
  boot.SetMem = SetMem;
}

FakePool::~FakePool() {
  // Frees what is left without a complaint, so ReportLeaks has to run earlier.
  for (const auto& [address, block] : blocks_) std::free(address);
}

void* FakePool::Give(ByteView bytes) {
  auto* block = static_cast<uint8_t*>(std::malloc(bytes.size()));
  CopyBytes({block, bytes.size()}, bytes);
  // Counts as a leak until the code under test frees it, even when `bytes` is empty.
  blocks_[block] = {bytes.size(), EfiBootServicesData};
  return block;
}

char16_t* FakePool::Give(const std::u16string& text) {
  return static_cast<char16_t*>(Give(TerminatedBytes(text)));
}

void FakePool::ReportLeaks() const {
  std::string sizes;
  for (const auto& [address, block] : blocks_) {
    if (block.type == EfiBootServicesData) sizes += " " + std::to_string(block.size);
  }
  if (!sizes.empty()) Firmware().Complain("Pool blocks were leaked, of sizes" + sizes);
}

EFI_STATUS FakePool::Allocate(EFI_MEMORY_TYPE type, size_t size, size_t alignment, void** block) {
  if (block == nullptr) return EFI_INVALID_PARAMETER;
  largest_request_ = std::max(largest_request_, size);
  // The limit is tested first, so that a huge request does not reach the host's heap.
  if (size > block_limit || posix_memalign(block, alignment, size) != 0) {
    return EFI_OUT_OF_RESOURCES;
  }
  std::memset(*block, kJunk, size);
  blocks_[*block] = {size, type};
  return EFI_SUCCESS;
}

EFI_STATUS FakePool::AllocatePool(EFI_MEMORY_TYPE type, size_t size, void** block) {
  return Allocate(type, size, alignof(uint64_t), block);
}

EFI_STATUS FakePool::FreePool(void* block) { return Release(block, false); }

EFI_STATUS FakePool::Release(void* block, bool pages) {
  const auto found = blocks_.find(block);
  // An unknown address is not passed to the host's free, so a double free ends in a complaint and
  // an error status.
  if (found == blocks_.end() || found->second.pages != pages) {
    Firmware().Complain(pages ? "Pages were freed that were not allocated as such"
                              : "A block was freed that is not from the pool, or was freed before");
    return pages ? EFI_NOT_FOUND : EFI_INVALID_PARAMETER;
  }
  blocks_.erase(found);
  std::free(block);
  return EFI_SUCCESS;
}

// The host cannot place pages, so a highest address is not honoured.
EFI_STATUS FakePool::AllocatePages(EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE type, size_t pages,
                                   EFI_PHYSICAL_ADDRESS* address) {
  if (how == AllocateAddress) return EFI_NOT_FOUND;
  // Keeps the product below from wrapping: with 64-bit sizes and pages of 4096 bytes, 2^52 pages
  // would come to 0 bytes.
  if (pages > SIZE_MAX / EFI_PAGE_SIZE) return EFI_OUT_OF_RESOURCES;
  void* block = nullptr;
  const EFI_STATUS status = Allocate(type, pages * EFI_PAGE_SIZE, EFI_PAGE_SIZE, &block);
  if (Failed(status)) return status;
  // Allocate records a pool block, and without this mark FreePages would refuse it.
  blocks_[block].pages = true;
  *address = reinterpret_cast<uintptr_t>(block);
  return status;
}

EFI_STATUS FakePool::FreePages(EFI_PHYSICAL_ADDRESS address, size_t pages) {
  auto* block = reinterpret_cast<void*>(address);
  const auto found = blocks_.find(block);
  // Three pages are recorded as 12288 bytes, so freeing two of them is refused and the block stays
  // live. An unknown address goes on to Release, which complains.
  if (found != blocks_.end() && found->second.size != pages * EFI_PAGE_SIZE) {
    Firmware().Complain("Pages were freed in another count than they were allocated");
    return EFI_INVALID_PARAMETER;
  }
  return Release(block, true);
}

EFI_STATUS ReturnBytes(ByteView bytes, size_t* size, void* buffer) {
  if (size == nullptr) return EFI_INVALID_PARAMETER;
  if (*size >= bytes.size() && buffer == nullptr) return EFI_INVALID_PARAMETER;
  // The needed size is stored in either case, and the old one is compared. For 16 bytes and a
  // `*size` of 8, `*size` becomes 16 and the caller can try again with enough room.
  if (std::exchange(*size, bytes.size()) < bytes.size()) return EFI_BUFFER_TOO_SMALL;
  CopyBytes({static_cast<uint8_t*>(buffer), bytes.size()}, bytes);
  return EFI_SUCCESS;
}

}  // namespace orvo::test
