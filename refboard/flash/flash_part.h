// The flash part: a block device of the virtual machine, which a test finds as flash.img.
#pragma once

#include <optional>

#include "platform/uefi/block_io.h"
#include "platform/uefi/pool.h"

namespace orvo::refboard {

class FlashPart {
 public:
  static constexpr size_t kSectorSize = 4096;

  static std::optional<FlashPart> Find();

  // Writes it and reads it back.
  bool ProgramSector(size_t sector, ByteView content);
  bool Flush();

 private:
  explicit FlashPart(EFI_BLOCK_IO_PROTOCOL& device);

  EFI_BLOCK_IO_PROTOCOL* device_;
  Buffer read_back_ = Buffer::Allocate(kSectorSize);
  std::optional<uint64_t> faulty_sector_;
};

// Has the sector that the switch "flash-fault" numbers fail in the next flash, and only in that.
EFI_STATUS PlantFlashFault();

}  // namespace orvo::refboard
