// Fails one change to a USB drive in each save: the first in the first save, the second in the
// next, and so on until a save gets through, after which it starts again. A save lasts from its
// first change until no file is open. When it has ended, the log says one of
//   write fault: change 2, Write
//   write fault: none
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/event.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

using File = EFI_FILE_PROTOCOL;
using FileSystem = EFI_SIMPLE_FILE_SYSTEM_PROTOCOL;

struct Faults {
  Event arrival;
  // One driver serves all the USB volumes.
  FileSystem real_file_system = {};
  File real = {};

  int open_files = 0;
  int changes = 0;
  int doomed_change = 1;
  const char* failed_member = nullptr;
};

ModuleState<Faults> g_faults;

bool Fails(const char* member) {
  if (++g_faults->changes != g_faults->doomed_change) return false;
  g_faults->failed_member = member;
  return true;
}

void CountClosedFile() {
  Faults& faults = *g_faults;
  if (--faults.open_files > 0 || std::exchange(faults.changes, 0) == 0) return;
  if (const char* member = std::exchange(faults.failed_member, nullptr)) {
    DebugPrint("write fault: change %d, %a\n", faults.doomed_change++, member);
  } else {
    DebugPrint("write fault: none\n");
    faults.doomed_change = 1;
  }
}

void Intercept(File& file);

EFI_STATUS EFIAPI Open(File* self, File** opened, const char16_t* name, uint64_t mode,
                       uint64_t attributes) {
  if ((mode & EFI_FILE_MODE_CREATE) != 0 && Fails("Open")) return EFI_DEVICE_ERROR;
  const EFI_STATUS status = g_faults->real.Open(self, opened, name, mode, attributes);
  if (!Failed(status)) Intercept(**opened);
  return status;
}

EFI_STATUS EFIAPI Close(File* self) {
  const EFI_STATUS status = g_faults->real.Close(self);
  CountClosedFile();
  return status;
}

EFI_STATUS EFIAPI Delete(File* self) {
  const bool fails = Fails("Delete");
  const EFI_STATUS status = fails ? g_faults->real.Close(self) : g_faults->real.Delete(self);
  CountClosedFile();
  return fails ? EFI_DEVICE_ERROR : status;
}

EFI_STATUS EFIAPI Write(File* self, size_t* size, const void* data) {
  const bool fails = Fails("Write");
  if (fails) *size /= 2;
  const EFI_STATUS status = g_faults->real.Write(self, size, data);
  return fails ? EFI_DEVICE_ERROR : status;
}

EFI_STATUS EFIAPI SetInfo(File* self, const EFI_GUID* kind, size_t size, const void* info) {
  return Fails("SetInfo") ? EFI_DEVICE_ERROR : g_faults->real.SetInfo(self, kind, size, info);
}

EFI_STATUS EFIAPI Flush(File* self) {
  return Fails("Flush") ? EFI_DEVICE_ERROR : g_faults->real.Flush(self);
}

void Intercept(File& file) {
  if (g_faults->real.Open == nullptr) g_faults->real = file;
  ++g_faults->open_files;
  file.Open = Open;
  file.Close = Close;
  file.Delete = Delete;
  file.Write = Write;
  file.SetInfo = SetInfo;
  file.Flush = Flush;
}

EFI_STATUS EFIAPI OpenVolume(FileSystem* self, File** root) {
  const EFI_STATUS status = g_faults->real_file_system.OpenVolume(self, root);
  if (!Failed(status)) Intercept(**root);
  return status;
}

bool IsOnUsb(EFI_HANDLE volume) {
  for (const DevicePathNode node : DevicePathView::OfHandle(volume).value_or(DevicePathView())) {
    if (node.kind == kUsbNode) return true;
  }
  return false;
}

void EFIAPI OnVolumeArrival(EFI_EVENT, void*) {
  for (const EFI_HANDLE volume : HandlesWith<FileSystem>()) {
    FileSystem& file_system = *HandleProtocol<FileSystem>(volume);
    if (!IsOnUsb(volume) || file_system.OpenVolume == OpenVolume) continue;
    g_faults->real_file_system = file_system;
    file_system.OpenVolume = OpenVolume;
  }
}

}  // namespace

EFI_STATUS ImageMain() {
  OnVolumeArrival(nullptr, nullptr);
  return g_faults->arrival.WatchProtocol(FileSystem::kGuid, OnVolumeArrival, nullptr);
}

}  // namespace orvo
