#include "tests/support/fake_volume.h"

#include "platform/uefi/byte_writer.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr EFI_GUID kVolumeName = Guid("7A1C52E0-3B94-4F6D-8E21-5C0D9B47A6F3");
constexpr uint8_t kFreeformFile = 0x02;
constexpr size_t kSectionHeaderSize = 4;

// Into the caller's buffer if there is one, else into a new block.
EFI_STATUS HandOver(ByteView bytes, void** data, size_t* size) {
  if (data != nullptr && *data != nullptr) return ReturnBytes(bytes, size, *data);
  if (data != nullptr) *data = Firmware().pool.Give(bytes);
  *size = bytes.size();
  return EFI_SUCCESS;
}

}  // namespace

FakeVolume::FakeVolume() {
  protocol_.ReadFile = Serve<&FakeVolume::ReadFile>::Call;
  protocol_.ReadSection = Serve<&FakeVolume::ReadSection, Service::kReadSection>::Call;
  DevicePath path;
  path.Append(kFirmwareVolumeNode, BytesOf(kVolumeName));
  FakeProtocols& protocols = Firmware().protocols;
  handle_ = protocols.Provide(&protocol_, protocols.ProvidePath(path.view()));
}

void FakeVolume::AddSection(const EFI_GUID& file, EFI_SECTION_TYPE type, ByteView data) {
  sections_.push_back({file, type, ToBytes(data)});
}

void FakeVolume::AddFreeformSection(const EFI_GUID& file, const EFI_GUID& subtype, ByteView data) {
  AddSection(file, EFI_SECTION_FREEFORM_SUBTYPE_GUID,
             ByteWriter().Write(subtype).Append(data).bytes());
}

void FakeVolume::RemoveFile(const EFI_GUID& file) {
  std::erase_if(sections_, [&file](const Section& section) { return section.file == file; });
}

EFI_STATUS FakeVolume::ReadFile(const EFI_GUID* file, void** data, size_t* size, uint8_t* type,
                                uint32_t* attributes, uint32_t* authentication) {
  ByteWriter body;
  for (const Section& section : sections_) {
    if (section.file != *file) continue;
    body.Zeros(-body.size() % kSectionHeaderSize);
    body.U32((kSectionHeaderSize + section.data.size()) | uint32_t{section.type} << 24);
    body.Append(section.data);
  }
  if (body.size() == 0) return EFI_NOT_FOUND;
  *type = kFreeformFile;
  *attributes = *authentication = 0;
  return HandOver(body.bytes(), data, size);
}

EFI_STATUS FakeVolume::ReadSection(const EFI_GUID* file, EFI_SECTION_TYPE type, size_t instance,
                                   void** data, size_t* size, uint32_t* authentication) {
  for (const Section& section : sections_) {
    if (section.file != *file || section.type != type || instance-- != 0) continue;
    *authentication = 0;
    return HandOver(section.data, data, size);
  }
  return EFI_NOT_FOUND;
}

}  // namespace orvo::test
