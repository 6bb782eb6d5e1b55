// The image services. The driver under test is a file of the fake volume; other images are
// functions that a test puts at device paths.
#pragma once

#include <functional>
#include <list>
#include <vector>

#include "platform/uefi/device_path.h"
#include "platform/uefi/loaded_image.h"
#include "tests/support/service.h"
#include "tests/support/text.h"

namespace orvo::test {

// The name of the driver's own file in the volume.
inline constexpr EFI_GUID kDriverFile = Guid("C45E0B17-92D8-4A63-B7F0-1E68A3D52C94");

class FakeImages : public FakePart<FakeImages> {
 public:
  using Program = std::function<EFI_STATUS()>;

  struct Launch {
    DevicePath path;
    Bytes load_options;
  };

  FakeImages();

  EFI_HANDLE driver_handle() const { return driver_handle_; }
  EFI_LOADED_IMAGE_PROTOCOL& driver() { return driver_; }

  // LoadImage finds a program by its whole path only.
  void Add(
      DevicePathView path, Program program = [] { return EFI_SUCCESS; });

  // LoadImage finds a driver by its bytes. It stays loaded when it has started well. With a
  // `verdict` it is loaded, but flagged.
  void AddDriver(ByteView bytes, Program program, EFI_STATUS verdict = EFI_SUCCESS);

  // Every StartImage so far.
  const std::vector<Launch>& launches() const { return launches_; }

  // The images that are loaded, besides the driver. One that has run is unloaded.
  size_t loaded_count() const { return loaded_.size(); }

 private:
  struct File {
    DevicePath path;
    Program program;
    Bytes driver_bytes = {};
    EFI_STATUS verdict = EFI_SUCCESS;
  };

  struct Loaded {
    const File* file;
    EFI_LOADED_IMAGE_PROTOCOL protocol;
    EFI_HANDLE handle = nullptr;
  };

  std::list<Loaded>::iterator Find(EFI_HANDLE image);

  EFI_STATUS LoadImage(bool, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                       const void* source, size_t size, EFI_HANDLE* image);
  EFI_STATUS StartImage(EFI_HANDLE image, size_t* exit_data_size, char16_t** exit_data);
  EFI_STATUS UnloadImage(EFI_HANDLE image);

  DevicePath driver_path_;
  EFI_LOADED_IMAGE_PROTOCOL driver_;
  EFI_HANDLE driver_handle_;
  std::list<File> files_;
  std::list<Loaded> loaded_;
  std::vector<Launch> launches_;
};

}  // namespace orvo::test
