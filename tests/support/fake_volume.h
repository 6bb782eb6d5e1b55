// The firmware volume that the driver was loaded from.
#pragma once

#include <vector>

#include "platform/uefi/firmware_volume.h"
#include "tests/support/service.h"
#include "tests/support/text.h"

namespace orvo::test {

class FakeVolume : public FakePart<FakeVolume> {
 public:
  FakeVolume();

  EFI_HANDLE handle() const { return handle_; }

  // A file is there once it has a section.
  void AddSection(const EFI_GUID& file, EFI_SECTION_TYPE type, ByteView data);
  void AddRawFile(const EFI_GUID& file, ByteView data) { AddSection(file, EFI_SECTION_RAW, data); }
  void AddFreeformSection(const EFI_GUID& file, const EFI_GUID& subtype, ByteView data);
  void RemoveFile(const EFI_GUID& file);

 private:
  struct Section {
    EFI_GUID file;
    EFI_SECTION_TYPE type;
    Bytes data;
  };

  EFI_STATUS ReadFile(const EFI_GUID* file, void** data, size_t* size, uint8_t* type,
                      uint32_t* attributes, uint32_t* authentication);
  EFI_STATUS ReadSection(const EFI_GUID* file, EFI_SECTION_TYPE type, size_t instance, void** data,
                         size_t* size, uint32_t* authentication);

  EFI_FIRMWARE_VOLUME2_PROTOCOL protocol_ = {};
  EFI_HANDLE handle_ = nullptr;
  std::vector<Section> sections_;
};

}  // namespace orvo::test
