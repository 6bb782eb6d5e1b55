#include "board/information/nvme_drive.h"

#include "platform/uefi/block_io.h"
#include "platform/uefi/nvme.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr uint8_t kIdentifyOpcode = 0x06;
constexpr uint32_t kIdentifyController = 1;  // The kind of data, in command dword 10.
constexpr uint32_t kIdentifySize = 4096;
constexpr uint64_t kIdentifyTimeout = 10'000'000;  // One second.

// Where the controller's identify data spells the model, in ASCII.
constexpr size_t kModelOffset = 24;
constexpr size_t kModelSize = 40;

// A buffer that starts where the controller's transfers may.
class AlignedBuffer {
 public:
  AlignedBuffer(size_t size, uint32_t alignment) : size_(size) {
    const size_t slack = alignment > 1 ? alignment - 1 : 0;
    block_ = Buffer::Allocate(size + slack);
    if (!block_) return;
    const auto address = reinterpret_cast<uintptr_t>(block_.data());
    start_ = block_.data() + (slack == 0 ? 0 : (alignment - address % alignment) % alignment);
  }

  uint8_t* data() { return start_; }
  ByteView view() const { return {start_, start_ == nullptr ? 0 : size_}; }

 private:
  Buffer block_;
  uint8_t* start_ = nullptr;
  size_t size_;
};

std::optional<std::string> AskModel(EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL& controller) {
  AlignedBuffer data(kIdentifySize, controller.Mode != nullptr ? controller.Mode->IoAlign : 0);
  if (data.data() == nullptr) return std::nullopt;
  EFI_NVM_EXPRESS_COMMAND command = {
      .Cdw0 = kIdentifyOpcode, .Flags = kNvmeCdw10Valid, .Cdw10 = kIdentifyController};
  EFI_NVM_EXPRESS_COMPLETION completion = {};
  EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET packet = {.CommandTimeout = kIdentifyTimeout,
                                                     .TransferBuffer = data.data(),
                                                     .TransferLength = kIdentifySize,
                                                     .QueueType = NvmeQueue::kAdmin,
                                                     .NvmeCmd = &command,
                                                     .NvmeCompletion = &completion};
  if (Failed(controller.PassThru(&controller, 0, &packet, nullptr)) ||
      packet.TransferLength < kModelOffset + kModelSize) {
    return std::nullopt;
  }
  const ByteView model = data.view().subspan(kModelOffset, kModelSize);
  return DriveModel({reinterpret_cast<const char*>(model.data()), model.size()});
}

}  // namespace

std::optional<DriveIdentity> IdentifyNvmeDrive(EFI_HANDLE drive, DevicePathView path) {
  const auto located = LocateDevicePath(EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL::kGuid, path);
  auto* controller =
      located ? HandleProtocol<EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL>(located->handle) : nullptr;
  const std::optional<std::string> model = controller ? AskModel(*controller) : std::nullopt;
  if (!model) return std::nullopt;
  const EFI_BLOCK_IO_MEDIA* media = MediaOf(drive);
  const uint64_t bytes = media ? (media->LastBlock + 1) * media->BlockSize : 0;
  return DriveIdentity{*model, false, bytes};
}

}  // namespace orvo
