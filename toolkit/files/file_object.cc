#include "toolkit/files/file_object.h"

#include "core/strings/text_tools.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/load_file.h"
#include "platform/uefi/protocol.h"
#include "toolkit/files/file_kinds.h"

namespace orvo {
namespace {

constexpr std::string_view kDigits = "0123456789";

struct Path {
  std::string_view whole;
  std::string_view device;
  std::string_view rest;
};

uint64_t NumberAt(std::string_view text, NumberSyntax syntax) {
  return StringToNumber(AsciiToUnicodeString(text), syntax);
}

// The number starts at the first digit, wherever in the path that is.
EFI_HANDLE NumberedDevice(const Path& path, const std::vector<EFI_HANDLE>& handles) {
  constexpr size_t kMostDigits = 9;
  const size_t first = path.whole.find_first_of(kDigits);
  if (first == std::string_view::npos) return nullptr;
  const uint64_t number = NumberAt(path.whole.substr(first, kMostDigits), NumberSyntax::kDecimal);
  return number < handles.size() ? handles[number] : nullptr;
}

// Such a name always means that device, whatever a drive that is plugged in calls itself.
bool IsNumberedName(std::string_view device) {
  const std::string_view number = device.substr(std::min<size_t>(2, device.size()));
  return (StartsWithAnyCase(device, "fs") || StartsWithAnyCase(device, "fv")) &&
         number.find_first_not_of(kDigits) == std::string_view::npos;
}

EFI_HANDLE LabelledFileSystem(std::string_view device, const std::vector<EFI_HANDLE>& volumes) {
  if (device.empty() || IsNumberedName(device)) return nullptr;
  const auto same = [](char wanted, char16_t c) {
    return c == static_cast<uint8_t>(wanted) || (wanted == '_' && c == u' ');
  };
  for (EFI_HANDLE volume : volumes) {
    const std::u16string label = ReadVolumeLabel(volume);
    if (label.size() >= device.size() &&
        std::equal(device.begin(), device.end(), label.begin(), same)) {
      return volume;
    }
  }
  return nullptr;
}

ByteRange RangeOf(std::string_view text) {
  const size_t colon = text.find(':');
  const std::string_view size = colon != std::string_view::npos ? text.substr(colon + 1) : "";
  return {NumberAt(text, NumberSyntax::kHexadecimal), NumberAt(size, NumberSyntax::kHexadecimal)};
}

std::unique_ptr<FileObject> OpenInFirmwareVolume(const Path& path, EFI_HANDLE volume,
                                                 uint8_t section_type) {
  std::string_view name = path.rest;
  if (name.starts_with('/') || name.starts_with('\\')) name.remove_prefix(1);
  if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
    section_type =
        static_cast<uint8_t>(NumberAt(name.substr(colon + 1), NumberSyntax::kHexadecimal));
    name = name.substr(0, colon);
  }
  return OpenFirmwareVolumeFile(volume, name, section_type);
}

}  // namespace

FileDevices RefreshFileDevices() {
  return {HandlesWith<EFI_BLOCK_IO_PROTOCOL>(), HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>(),
          HandlesWith<EFI_LOAD_FILE_PROTOCOL>(), HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()};
}

std::unique_ptr<FileObject> OpenFileByPath(std::string_view whole, uint64_t mode,
                                           uint8_t section_type) {
  const size_t colon = whole.find(':');
  if (colon == std::string_view::npos) return nullptr;
  const Path path{whole, whole.substr(0, colon), whole.substr(colon + 1)};
  const auto device_is = [&path](std::string_view kind) {
    return StartsWithAnyCase(path.device, kind);
  };

  const FileDevices devices = RefreshFileDevices();

  if (EFI_HANDLE volume = LabelledFileSystem(path.device, devices.file_systems)) {
    return OpenVolumeFile(volume, path.rest, mode);
  }
  if (device_is("fs")) {
    return OpenVolumeFile(NumberedDevice(path, devices.file_systems), path.rest, mode);
  }
  if (device_is("fv")) {
    return OpenInFirmwareVolume(path, NumberedDevice(path, devices.firmware_volumes), section_type);
  }
  if (device_is("l")) return OpenLoadFile(NumberedDevice(path, devices.load_files));
  if (device_is("b")) {
    return OpenBlockRange(NumberedDevice(path, devices.block_devices), RangeOf(path.rest));
  }
  // The name of a drive that is not plugged in must not be taken for an address.
  if (device_is("a") && path.device.size() == 1) return OpenMemoryRange(RangeOf(path.rest));
  return nullptr;
}

EFI_STATUS ReadFileObject(FileObject& file, MutableBytes bytes, size_t& count) {
  count = 0;
  if (bytes.size() > file.size - file.position) return EFI_END_OF_FILE;
  if (bytes.empty()) return EFI_SUCCESS;
  const EFI_STATUS status = file.ReadAt(file.position, bytes, count);
  count = Failed(status) ? 0 : std::min(count, bytes.size());
  file.position += count;
  return status;
}

EFI_STATUS SeekFileObject(FileObject& file, int64_t offset, SeekOrigin origin) {
  if (origin == SeekOrigin::kEnd && offset != 0) return EFI_UNSUPPORTED;
  uint64_t base = origin == SeekOrigin::kCurrent ? file.position : 0;
  if (origin == SeekOrigin::kEnd) base = file.size;
  uint64_t position = 0;
  if (__builtin_add_overflow(base, offset, &position) || position > file.size) return EFI_NOT_FOUND;
  file.position = position;
  return EFI_SUCCESS;
}

}  // namespace orvo
