#include "netupdate/files/usb_copy.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct WrittenFile {
  EFI_HANDLE volume;
  std::u16string name;

  bool operator==(const WrittenFile&) const = default;
};

// What the copies of this boot have made, and may therefore replace.
ModuleState<std::vector<WrittenFile>> g_written;

bool IsOnUsb(EFI_HANDLE volume) {
  const DevicePathView path = DevicePathView::OfHandle(volume).value_or(DevicePathView());
  DevicePathView::Iterator node = path.begin();
  for (const NodeKind expected : {kAcpiNode, kPciNode, kUsbNode}) {
    if (node == path.end() || (*node).kind != expected) return false;
    ++node;
  }
  return true;
}

bool WasWrittenHere(const WrittenFile& file) {
  return std::find(g_written->begin(), g_written->end(), file) != g_written->end();
}

enum class Place { kFree, kHoldsTheCopy, kTaken };

// A file that no copy of this boot has written may be a user's, or a script that a shell runs.
Place Inspect(const WrittenFile& file, ByteView content) {
  if (WasWrittenHere(file)) return Place::kFree;
  FilePtr present;
  const EFI_STATUS status =
      OpenVolumeFile(file.volume, file.name.c_str(), EFI_FILE_MODE_READ, present);
  if (status == EFI_NOT_FOUND) return Place::kFree;
  // A file larger than the copy is not read: it cannot hold it.
  const bool holds_the_copy =
      !Failed(status) && SameBytes(ReadWholeFile(*present, content.size()).view(), content);
  return holds_the_copy ? Place::kHoldsTheCopy : Place::kTaken;
}

EFI_STATUS CopyTo(EFI_HANDLE volume, const std::u16string& name, ByteView content) {
  const WrittenFile file{volume, name};
  switch (Inspect(file, content)) {
    case Place::kHoldsTheCopy:
      return EFI_SUCCESS;
    case Place::kTaken:
      DebugPrint("CopyFileToUSB: %s was not written by an update, and is left as it is\n", name);
      return EFI_ACCESS_DENIED;
    case Place::kFree:
      break;
  }
  const EFI_STATUS status = WriteVolumeFile(volume, name.c_str(), content);
  DebugPrint("QWM #4 FileHandleWrite Status = %r\n", status);
  if (!Failed(status) && !WasWrittenHere(file)) g_written->push_back(file);
  return status;
}

}  // namespace

EFI_STATUS CopyFileToUSB(const std::u16string& name, ByteView content) {
  DebugPrint("CopyFileToUSB\ngStg2BackupFileNames1[0].FileName = %s\n", name);
  const std::vector<EFI_HANDLE> volumes = HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  EFI_STATUS result = volumes.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
  for (const EFI_HANDLE volume : volumes) {
    if (!IsOnUsb(volume)) continue;
    DebugPrint("QWM #1 found usb device\n");
    result = FirstError(result, CopyTo(volume, name, content));
  }
  return result;
}

}  // namespace orvo
