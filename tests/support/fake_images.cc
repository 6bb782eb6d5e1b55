#include "tests/support/fake_images.h"

#include <algorithm>

#include "tests/support/fake_firmware.h"

namespace orvo::test {

FakeImages::FakeImages() {
  FakeFirmware& firmware = Firmware();
  firmware.boot.LoadImage = Serve<&FakeImages::LoadImage, Service::kLoadImage>::Call;
  firmware.boot.StartImage = Serve<&FakeImages::StartImage, Service::kStartImage>::Call;
  firmware.boot.UnloadImage = Serve<&FakeImages::UnloadImage>::Call;

  driver_path_.Append(kFirmwareFileNode, BytesOf(kDriverFile));
  driver_ = {.SystemTable = &firmware.system,
             .DeviceHandle = firmware.volume.handle(),
             .FilePath = driver_path_.get(),
             .ImageCodeType = EfiBootServicesCode,
             .ImageDataType = EfiBootServicesData};
  driver_handle_ = firmware.protocols.Provide(&driver_);
}

void FakeImages::Add(DevicePathView path, Program program) {
  files_.push_back({DevicePath(path), std::move(program)});
}

void FakeImages::AddDriver(ByteView bytes, Program program, EFI_STATUS verdict) {
  files_.push_back({DevicePath(), std::move(program), ToBytes(bytes), verdict});
}

std::list<FakeImages::Loaded>::iterator FakeImages::Find(EFI_HANDLE image) {
  return std::find_if(loaded_.begin(), loaded_.end(),
                      [image](const Loaded& loaded) { return loaded.handle == image; });
}

EFI_STATUS FakeImages::LoadImage(bool, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                                 const void* source, size_t size, EFI_HANDLE* image) {
  if (parent == nullptr || image == nullptr) return EFI_INVALID_PARAMETER;
  const std::optional<DevicePathView> wanted = DevicePathView::Check(path);
  const ByteView bytes(static_cast<const uint8_t*>(source), size);
  for (const File& file : files_) {
    const bool is_driver = !file.driver_bytes.empty();
    if (is_driver ? !SameBytes(bytes, file.driver_bytes) : wanted != file.path.view()) continue;
    Loaded& loaded = loaded_.emplace_back(Loaded{&file,
                                                 {.ParentHandle = parent,
                                                  .SystemTable = &Firmware().system,
                                                  .FilePath = file.path.get(),
                                                  .ImageCodeType = EfiLoaderCode,
                                                  .ImageDataType = EfiLoaderData}});
    *image = loaded.handle = Firmware().protocols.Provide(&loaded.protocol);
    return file.verdict;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS FakeImages::StartImage(EFI_HANDLE image, size_t* exit_data_size, char16_t** exit_data) {
  const auto loaded = Find(image);
  if (loaded == loaded_.end()) return EFI_INVALID_PARAMETER;
  const auto* options = static_cast<const uint8_t*>(loaded->protocol.LoadOptions);
  launches_.push_back({loaded->file->path, ToBytes({options, loaded->protocol.LoadOptionsSize})});
  const EFI_STATUS status = loaded->file->program();
  if (exit_data_size != nullptr) *exit_data_size = 0;
  if (exit_data != nullptr) *exit_data = nullptr;
  if (Failed(status) || loaded->file->driver_bytes.empty()) UnloadImage(image);
  return status;
}

EFI_STATUS FakeImages::UnloadImage(EFI_HANDLE image) {
  const auto loaded = Find(image);
  if (loaded == loaded_.end()) return EFI_INVALID_PARAMETER;
  Boot().UninstallProtocolInterface(image, &EFI_LOADED_IMAGE_PROTOCOL::kGuid, &loaded->protocol);
  loaded_.erase(loaded);
  return EFI_SUCCESS;
}

}  // namespace orvo::test
