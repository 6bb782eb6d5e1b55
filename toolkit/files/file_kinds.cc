#include "toolkit/files/file_kinds.h"

#include "core/strings/text_tools.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/load_file.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

class MemoryFile final : public FileObject {
 public:
  MemoryFile(uintptr_t start, uint64_t size, Buffer owned = {})
      : FileObject(size), start_(start), owned_(std::move(owned)) {}

  EFI_STATUS ReadAt(uint64_t offset, MutableBytes bytes, size_t& count) override {
    count = CopyBytes(bytes, {reinterpret_cast<const uint8_t*>(start_ + offset), bytes.size()});
    return EFI_SUCCESS;
  }

 private:
  uintptr_t start_;
  Buffer owned_;
};

class BlockRangeFile final : public FileObject {
 public:
  BlockRangeFile(EFI_DISK_IO_PROTOCOL& disk, uint32_t media, ByteRange range)
      : FileObject(range.size), disk_(disk), media_(media), start_(range.start) {}

  EFI_STATUS ReadAt(uint64_t offset, MutableBytes bytes, size_t& count) override {
    count = bytes.size();
    return disk_.ReadDisk(&disk_, media_, start_ + offset, bytes.size(), bytes.data());
  }

 private:
  EFI_DISK_IO_PROTOCOL& disk_;
  uint32_t media_;
  uint64_t start_;
};

// The device gives its file only as a whole, so that is loaded at the first read.
class LoadedFile final : public FileObject {
 public:
  LoadedFile(EFI_LOAD_FILE_PROTOCOL& device, DevicePath path, size_t size)
      : FileObject(size), device_(device), path_(std::move(path)) {}

  EFI_STATUS ReadAt(uint64_t offset, MutableBytes bytes, size_t& count) override {
    const EFI_STATUS status = data_ ? EFI_SUCCESS : Load();
    count = CopyBytes(bytes, Clip(data_.view(), offset));
    return status;
  }

 private:
  EFI_STATUS Load() {
    Buffer data = Buffer::Allocate(size);
    if (!data) return EFI_OUT_OF_RESOURCES;
    size_t loaded = data.size();
    const EFI_STATUS status =
        device_.LoadFile(&device_, path_.get(), /*boot_policy=*/false, &loaded, data.data());
    data.Truncate(loaded);
    if (!Failed(status)) data_ = std::move(data);
    return status;
  }

  EFI_LOAD_FILE_PROTOCOL& device_;
  DevicePath path_;
  Buffer data_;
};

class VolumeFile final : public FileObject {
 public:
  VolumeFile(FilePtr file, uint64_t size) : FileObject(size), file_(std::move(file)) {}

  EFI_STATUS ReadAt(uint64_t offset, MutableBytes bytes, size_t& count) override {
    const EFI_STATUS status = file_->SetPosition(file_.get(), offset);
    if (Failed(status)) return status;
    count = bytes.size();
    return file_->Read(file_.get(), &count, bytes.data());
  }

 private:
  FilePtr file_;
};

// The part of the range that a device of that size has.
ByteRange Within(ByteRange range, uint64_t device_size) {
  const uint64_t left = device_size - std::min(range.start, device_size);
  return {range.start, range.size != 0 ? std::min(range.size, left) : left};
}

}  // namespace

std::unique_ptr<FileObject> OpenBytes(ByteView bytes) {
  return std::make_unique<MemoryFile>(reinterpret_cast<uintptr_t>(bytes.data()), bytes.size());
}

std::unique_ptr<FileObject> OpenBuffer(Buffer data) {
  const ByteView bytes = data.view();
  return std::make_unique<MemoryFile>(reinterpret_cast<uintptr_t>(bytes.data()), bytes.size(),
                                      std::move(data));
}

std::unique_ptr<FileObject> OpenMemoryRange(ByteRange range) {
  const uint64_t left = range.start != 0 ? 0 - range.start : UINT64_MAX;
  return std::make_unique<MemoryFile>(range.start, Within({0, range.size}, left).size);
}

std::unique_ptr<FileObject> OpenBlockRange(EFI_HANDLE device, ByteRange range) {
  if (device == nullptr) return nullptr;
  const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(device);
  auto* disk = HandleProtocol<EFI_DISK_IO_PROTOCOL>(device);
  if (blocks == nullptr || disk == nullptr) return nullptr;
  const EFI_BLOCK_IO_MEDIA& media = *blocks->Media;
  return std::make_unique<BlockRangeFile>(*disk, media.MediaId,
                                          Within(range, media.BlockSize * (media.LastBlock + 1)));
}

std::unique_ptr<FileObject> OpenLoadFile(EFI_HANDLE device) {
  auto* loader = device != nullptr ? HandleProtocol<EFI_LOAD_FILE_PROTOCOL>(device) : nullptr;
  if (loader == nullptr) return nullptr;
  DevicePath path(DevicePathView::OfHandle(device).value_or(DevicePathView()));
  size_t size = 0;
  const EFI_STATUS status =
      loader->LoadFile(loader, path.get(), /*boot_policy=*/false, &size, nullptr);
  return std::make_unique<LoadedFile>(*loader, std::move(path),
                                      status == EFI_BUFFER_TOO_SMALL ? size : 0);
}

std::unique_ptr<FileObject> OpenVolumeFile(EFI_HANDLE volume, std::string_view path,
                                           uint64_t mode) {
  const std::u16string name = path.empty() ? u"\\" : AsciiToUnicodeString(path);
  FilePtr file;
  if (volume == nullptr || Failed(OpenVolumeFile(volume, name.c_str(), mode, file))) return nullptr;
  const std::optional<uint64_t> size = ReadFileSize(*file);
  return size ? std::make_unique<VolumeFile>(std::move(file), *size) : nullptr;
}

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return c == lower || (c >= 'A' && c <= 'Z' && c - 'A' + 'a' == lower);
         });
}

}  // namespace orvo
