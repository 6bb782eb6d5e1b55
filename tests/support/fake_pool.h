// Pool and pages, each block from the host's heap so that the sanitizers watch over it.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/uefi/bytes.h"
#include "platform/uefi/system_table.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakePool : public FakePart<FakePool> {
 public:
  FakePool();
  ~FakePool();

  size_t live_blocks() const { return blocks_.size(); }

  // The most that one call has asked for, whether it got it or not.
  size_t largest_request() const { return largest_request_; }

  // A block for the code under test to free, as protocols return them. These never fail.
  void* Give(ByteView bytes);
  char16_t* Give(const std::u16string& text);

  // Blocks of other types than boot-services data are meant to outlive the driver.
  void ReportLeaks() const;

  // Larger requests fail.
  size_t block_limit = size_t{256} << 20;

 private:
  struct Block {
    size_t size;
    EFI_MEMORY_TYPE type;
    bool pages = false;
  };

  EFI_STATUS Release(void* block, bool pages);

  EFI_STATUS Allocate(EFI_MEMORY_TYPE type, size_t size, size_t alignment, void** block);

  EFI_STATUS AllocatePool(EFI_MEMORY_TYPE type, size_t size, void** block);
  EFI_STATUS FreePool(void* block);
  EFI_STATUS AllocatePages(EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE type, size_t pages,
                           EFI_PHYSICAL_ADDRESS* address);
  EFI_STATUS FreePages(EFI_PHYSICAL_ADDRESS address, size_t pages);

  std::unordered_map<void*, Block> blocks_;
  size_t largest_request_ = 0;
};

// The standard's way of returning data into the caller's buffer, whose size goes in and out.
EFI_STATUS ReturnBytes(ByteView bytes, size_t* size, void* buffer);

}  // namespace orvo::test
