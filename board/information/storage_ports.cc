#include "board/information/storage_ports.h"

#include "board/information/board_texts.h"
#include "board/information/identify_data.h"
#include "board/information/nvme_drive.h"
#include "board/information/storage_wiring.h"
#include "core/boot/sata_ports.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr uint64_t kGigabyte = 1'000'000'000;

// An empty port has no text here, as that depends on the language.
ModuleState<std::array<std::u16string, kStoragePortCount>> g_ports;

// The identify data of the other interfaces has other layouts.
bool SpeaksAta(const EFI_DISK_INFO_PROTOCOL& disk) {
  return disk.Interface == EFI_DISK_INFO_IDE_INTERFACE_GUID ||
         disk.Interface == EFI_DISK_INFO_AHCI_INTERFACE_GUID;
}

std::optional<DriveIdentity> Identify(EFI_DISK_INFO_PROTOCOL& disk) {
  uint32_t size = kIdentifyDataSize;
  Buffer data;
  const auto read = [&] {
    data = Buffer::Allocate(size);
    return data ? disk.Identify(&disk, data.data(), &size) : EFI_OUT_OF_RESOURCES;
  };
  EFI_STATUS status = read();
  if (status == EFI_BUFFER_TOO_SMALL) status = read();
  if (Failed(status)) return std::nullopt;
  return ParseIdentifyData(Clip(data.view(), 0, size));
}

std::u16string DriveText(uint8_t port, const DriveIdentity& drive) {
  if (drive.is_atapi) {
    return LabelledText(FormatWideUnbounded(u"SATA6G_%d", port + 1),
                        FormatWideUnbounded(u"%a ATAPI", drive.model));
  }
  const uint64_t tenths = drive.bytes / (kGigabyte / 10);
  return LabelledText(PortLabel(port),
                      FormatWideUnbounded(u"%a (%ld.%dGB)", drive.model, tenths / 10, tenths % 10));
}

void ListAtaDrive(EFI_DISK_INFO_PROTOCOL& disk, const StorageController& controller) {
  uint32_t channel = 0;
  uint32_t device = 0;
  if (Failed(disk.WhichIde(&disk, &channel, &device))) return;
  const std::optional<uint8_t> port = controller.PortOf(channel, device);
  if (!port) return;
  if (const auto drive = Identify(disk)) (*g_ports)[*port] = DriveText(*port, *drive);
}

void ListNvmeDrive(EFI_HANDLE handle, DevicePathView path, const StorageController& controller) {
  const std::optional<uint8_t> port = controller.NvmePort();
  if (!port) return;
  if (const auto drive = IdentifyNvmeDrive(handle, path)) {
    (*g_ports)[*port] = DriveText(*port, *drive);
  }
}

void ListDrive(EFI_HANDLE handle, DevicePathView path, const StorageController& controller) {
  EFI_DISK_INFO_PROTOCOL& disk = *HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
  if (SpeaksAta(disk)) return ListAtaDrive(disk, controller);
  if (disk.Interface == EFI_DISK_INFO_NVME_INTERFACE_GUID) ListNvmeDrive(handle, path, controller);
}

}  // namespace

void BuildStoragePortItems() {
  *g_ports = {};
  for (const EFI_HANDLE handle : HandlesWith<EFI_DISK_INFO_PROTOCOL>()) {
    const std::optional<DevicePathView> path = DevicePathView::OfHandle(handle);
    if (!path) continue;
    StorageController controller;
    const EFI_STATUS status = FindStorageController(*path, controller);
    if (status == EFI_UNSUPPORTED) return;
    if (!Failed(status)) ListDrive(handle, *path, controller);
  }
}

std::u16string GetStoragePortItem(size_t port) {
  if (port >= kStoragePortCount) return {};
  const std::u16string& drive = (*g_ports)[port];
  return drive.empty() ? LabelledText(PortLabel(port), TextOf(Text::kNoReading)) : drive;
}

}  // namespace orvo
