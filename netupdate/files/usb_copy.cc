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

// A file that a copy wrote. A handle's address says nothing once its drive is pulled: another may
// get it. The place of the drive and the time that the file system gave the file do: another
// stick in that port would need a file of that name, size and time.
struct WrittenFile {
  std::vector<uint8_t> device_path;
  std::u16string name;
  uint64_t size;
  EFI_TIME modified;

  bool operator==(const WrittenFile& other) const {
    return device_path == other.device_path && name == other.name && size == other.size &&
           SameBytes(BytesOf(modified), BytesOf(other.modified));
  }
};

// What the copies of this boot have made, and may therefore replace.
ModuleState<std::vector<WrittenFile>> g_written;

DevicePathView PathOf(EFI_HANDLE volume) {
  return DevicePathView::OfHandle(volume).value_or(DevicePathView());
}

bool IsOnUsb(EFI_HANDLE volume) {
  const DevicePathView path = PathOf(volume);
  DevicePathView::Iterator node = path.begin();
  for (const NodeKind expected : {kAcpiNode, kPciNode, kUsbNode}) {
    if (node == path.end() || (*node).kind != expected) return false;
    ++node;
  }
  return true;
}

std::optional<WrittenFile> Describe(EFI_HANDLE volume, const std::u16string& name,
                                    EFI_FILE_PROTOCOL& file) {
  const std::optional<EFI_FILE_INFO> info = ReadFileInfo(file);
  if (!info) return std::nullopt;
  const ByteView path = PathOf(volume).bytes();
  return WrittenFile{{path.begin(), path.end()}, name, info->FileSize, info->ModificationTime};
}

bool WasWrittenHere(const std::optional<WrittenFile>& file) {
  return file && std::find(g_written->begin(), g_written->end(), *file) != g_written->end();
}

// Read back from the drive, as the next copy will find it.
void RememberWritten(EFI_HANDLE volume, const std::u16string& name) {
  FilePtr written;
  if (Failed(OpenVolumeFile(volume, name.c_str(), EFI_FILE_MODE_READ, written))) return;
  std::optional<WrittenFile> file = Describe(volume, name, *written);
  if (file && !WasWrittenHere(file)) g_written->push_back(std::move(*file));
}

enum class Place { kFree, kHoldsTheCopy, kTaken };

// A file that no copy of this boot has written may be a user's, or a script that a shell runs.
Place Inspect(EFI_HANDLE volume, const std::u16string& name, ByteView content) {
  FilePtr present;
  const EFI_STATUS status = OpenVolumeFile(volume, name.c_str(), EFI_FILE_MODE_READ, present);
  if (status == EFI_NOT_FOUND) return Place::kFree;
  if (Failed(status)) return Place::kTaken;
  if (WasWrittenHere(Describe(volume, name, *present))) return Place::kFree;
  // A file larger than the copy is not read: it cannot hold it.
  const bool holds_the_copy = SameBytes(ReadWholeFile(*present, content.size()).view(), content);
  return holds_the_copy ? Place::kHoldsTheCopy : Place::kTaken;
}

EFI_STATUS CopyTo(EFI_HANDLE volume, const std::u16string& name, ByteView content) {
  switch (Inspect(volume, name, content)) {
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
  if (!Failed(status)) RememberWritten(volume, name);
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
