#include "setup_app/drives/drive_list.h"

#include "core/strings/format.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr uint64_t kMebibyte = 1 << 20;

bool IsUsbVolume(EFI_HANDLE volume) {
  bool is_usb = false;
  for (const DevicePathNode node : DevicePathView::OfHandle(volume).value_or(DevicePathView())) {
    if (node.kind == kCdRomNode) return false;
    if (node.kind == kUsbNode) {
      is_usb = true;
    } else if (node.kind.type == MESSAGING_DEVICE_PATH || node.kind.type == END_DEVICE_PATH_TYPE) {
      break;
    }
  }
  return is_usb;
}

void AddVolume(DriveList& list, EFI_HANDLE handle) {
  const std::u16string root_path = FormatWideUnbounded(u"fs%d:\\", list.volumes.size());
  list.volumes.push_back({handle, root_path, root_path});

  FilePtr root;
  if (Failed(OpenVolumeFile(handle, u"\\", EFI_FILE_MODE_READ, root))) return;
  std::u16string usb_label = root_path;
  if (const std::optional<uint64_t> size = ReadVolumeSize(*root)) {
    list.volumes.back().sized_label =
        FormatWideUnbounded(u"%s [%ld MB]", root_path, *size / kMebibyte);
    usb_label =
        FormatWideUnbounded(u"fs%d:\\ [USB %ld MB]", list.usb_volumes.size(), *size / kMebibyte);
  }
  if (IsUsbVolume(handle)) list.usb_volumes.push_back({root_path, usb_label});
}

bool EnumerateDriveVolumes(DriveList& list) {
  for (EFI_HANDLE handle : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) AddVolume(list, handle);
  return !list.volumes.empty();
}

}  // namespace

EFI_STATUS OpenDriveList(DriveList& list) {
  CloseDriveList(list);
  return EnumerateDriveVolumes(list) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

void CloseDriveList(DriveList& list) { list = {}; }

}  // namespace orvo
