#include "refboard/flash/flash_part.h"

#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"
#include "refboard/flash/update_image.h"
#include "refboard/outside/switches.h"
#include "refboard/variables/board_vendor.h"

namespace orvo::refboard {
namespace {

constexpr uint8_t kPciDevice = 0x10;

// The virtual disk takes no time at all. A real part takes ten times as long and more.
constexpr size_t kProgramMicroseconds = 500;

// A variable, because the driver that meets the fault is loaded anew for each flash.
constexpr VariableName kFlashFault{u"FlashFault", kBoardVendor};

bool IsFlashPart(EFI_HANDLE handle) {
  const std::optional<DevicePathView> path = DevicePathView::OfHandle(handle);
  const auto pci = path ? path->back().As<PCI_DEVICE_PATH>() : std::nullopt;
  const EFI_BLOCK_IO_MEDIA& media = *MediaOf(handle);
  return pci && pci->Device == kPciDevice && (media.LastBlock + 1) * media.BlockSize == kFlashSize;
}

}  // namespace

std::optional<FlashPart> FlashPart::Find() {
  for (EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    if (IsFlashPart(handle)) return FlashPart(*HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle));
  }
  return std::nullopt;
}

FlashPart::FlashPart(EFI_BLOCK_IO_PROTOCOL& device)
    : device_(&device), faulty_sector_(ReadVariable<uint64_t>(kFlashFault)) {
  DeleteVariable(kFlashFault);
}

bool FlashPart::ProgramSector(size_t sector, ByteView content) {
  if (sector == faulty_sector_ || !read_back_) return false;
  const uint32_t media = device_->Media->MediaId;
  const uint64_t block = sector * kSectorSize / device_->Media->BlockSize;
  Boot().Stall(kProgramMicroseconds);
  return !Failed(device_->WriteBlocks(device_, media, block, content.size(), content.data())) &&
         !Failed(device_->ReadBlocks(device_, media, block, kSectorSize, read_back_.data())) &&
         SameBytes(read_back_.view(), content);
}

bool FlashPart::Flush() { return !Failed(device_->FlushBlocks(device_)); }

EFI_STATUS PlantFlashFault() {
  const std::optional<uint64_t> sector = SwitchNumber("flash-fault");
  if (!sector) return EFI_INVALID_PARAMETER;
  return WriteVariable(kFlashFault, kVolatileBootOnly, BytesOf(*sector));
}

}  // namespace orvo::refboard
