#include "tests/support/fake_drive.h"

#include "platform/uefi/byte_writer.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {

struct FakeDrive::File : EFI_FILE_PROTOCOL {
  File(FakeDrive& drive, ByteView data)
      : EFI_FILE_PROTOCOL{.Open = OpenFile,
                          .Close = CloseFile,
                          .Read = ReadFile,
                          .SetPosition = Seek,
                          .GetInfo = Describe},
        drive(drive),
        data(data) {
    ++drive.open_files;
  }

  static File& Of(EFI_FILE_PROTOCOL* self) { return *static_cast<File*>(self); }

  static EFI_STATUS EFIAPI OpenRoot(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* self,
                                    EFI_FILE_PROTOCOL** root) {
    *root = new File(*static_cast<FileSystem*>(self)->drive, {});
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI OpenFile(Self* self, Self** opened, const char16_t* name, uint64_t,
                                    uint64_t) {
    FakeDrive& drive = Of(self).drive;
    const auto file = drive.files.find(name);
    if (file == drive.files.end() && std::u16string_view(name) != u"\\") return EFI_NOT_FOUND;
    *opened = new File(drive, file != drive.files.end() ? ByteView(file->second) : ByteView());
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI CloseFile(Self* self) {
    --Of(self).drive.open_files;
    delete &Of(self);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI ReadFile(Self* self, size_t* size, void* out) {
    File& file = Of(self);
    *size = CopyBytes({static_cast<uint8_t*>(out), *size},
                      Clip(file.data, file.position, file.drive.longest_read));
    file.position += *size;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Seek(Self* self, uint64_t position) {
    Of(self).position = position;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Describe(Self* self, const EFI_GUID* kind, size_t* size, void* out) {
    ByteWriter info;
    if (*kind == EFI_FILE_INFO::kGuid) {
      info.Write(EFI_FILE_INFO{.FileSize = Of(self).data.size()});
    } else {
      info.Write(EFI_FILE_SYSTEM_INFO{}).Append(ElementBytes(Of(self).drive.label));
    }
    return ReturnBytes(info.Write(u'\0').bytes(), size, out);
  }

  FakeDrive& drive;
  ByteView data;
  uint64_t position = 0;
};

FakeDrive::FakeDrive(std::u16string label)
    : label(std::move(label)), file_system_{{.OpenVolume = File::OpenRoot}, this} {
  Firmware().protocols.Provide<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(&file_system_);
}

}  // namespace orvo::test
