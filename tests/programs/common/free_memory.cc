/*
 * Adds up the conventional memory in the firmware's memory map, or gives 0 when the map cannot be
 * had, as when it needs more than 64 KiB.
 */
#include "tests/programs/common/free_memory.h"

#include <vector>

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/system_table.h"

namespace orvo::test {

uint64_t FreeMemory() {
  constexpr size_t kRoom = 64 * 1024;
  std::vector<uint8_t> map(kRoom);
  size_t size = map.size();
  size_t key = 0;
  size_t stride = 0;
  uint32_t version = 0;
  if (Failed(Boot().GetMemoryMap(&size, map.data(), &key, &stride, &version))) return 0;
  uint64_t pages = 0;
  // Steps by the firmware's stride, which may be larger than the descriptor type.
  for (size_t offset = 0; offset < size; offset += stride) {
    const auto range = ByteReader(map, offset).Read<EFI_MEMORY_DESCRIPTOR>();
    if (range.Type == EfiConventionalMemory) pages += range.NumberOfPages;
  }
  return pages * EFI_PAGE_SIZE;
}

}  // namespace orvo::test
