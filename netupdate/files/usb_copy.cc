#include "netupdate/files/usb_copy.h"

#include "platform/runtime/debug.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

bool IsOnUsb(EFI_HANDLE volume) {
  const DevicePathView path = DevicePathView::OfHandle(volume).value_or(DevicePathView());
  DevicePathView::Iterator node = path.begin();
  for (const NodeKind expected : {kAcpiNode, kPciNode, kUsbNode}) {
    if (node == path.end() || (*node).kind != expected) return false;
    ++node;
  }
  return true;
}

}  // namespace

EFI_STATUS CopyFileToUSB(const std::u16string& name, ByteView content) {
  DebugPrint("CopyFileToUSB\ngStg2BackupFileNames1[0].FileName = %s\n", name);
  const std::vector<EFI_HANDLE> volumes = HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  EFI_STATUS result = volumes.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
  for (const EFI_HANDLE volume : volumes) {
    if (!IsOnUsb(volume)) continue;
    DebugPrint("QWM #1 found usb device\n");
    const EFI_STATUS status = WriteVolumeFile(volume, name.c_str(), content);
    DebugPrint("QWM #4 FileHandleWrite Status = %r\n", status);
    result = FirstError(result, status);
  }
  return result;
}

}  // namespace orvo
