#include "core/boot/device_names.h"

#include "core/boot/bbs_questions.h"
#include "core/boot/boot_paths.h"
#include "core/boot/legacy_bios.h"
#include "core/boot/sata_ports.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/component_name.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kLongestDriveName = 99;

// What a driver reports for a drive whose medium it cannot size.
constexpr uint32_t kUnknownBlockSize = 0xFFFF;

bool LeadsToDisk(NodeKind kind) {
  return kind == kAtapiNode || kind == kUsbNode || kind == kSataNode || kind == kNvmeNode ||
         kind == kLegacyDriveNode;
}

template <typename Protocol>
std::u16string_view AskForName(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child,
                               const char* language) {
  Protocol* names = HandleProtocol<Protocol>(driver);
  const char16_t* name = nullptr;
  if (names == nullptr ||
      Failed(names->GetControllerName(names, controller, child, language, &name))) {
    return {};
  }
  return ViewOf(name);
}

std::u16string_view ControllerName(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child) {
  for (const char* language : {"en-US", "en"}) {
    const auto name = AskForName<EFI_COMPONENT_NAME2_PROTOCOL>(driver, controller, child, language);
    if (!name.empty()) return name;
  }
  return AskForName<EFI_COMPONENT_NAME_PROTOCOL>(driver, controller, child, "eng");
}

// Those who use its Disk I/O are partition and file system drivers, which do not know the model.
std::u16string_view NameFromOwnDrivers(EFI_HANDLE disk) {
  for (const EFI_GUID& protocol : ProtocolsOn(disk)) {
    if (protocol == EFI_DISK_IO_PROTOCOL::kGuid) continue;
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& user : UsersOf(disk, protocol)) {
      if (!(user.Attributes & EFI_OPEN_PROTOCOL_BY_DRIVER)) continue;
      const std::u16string_view name = ControllerName(user.AgentHandle, disk, nullptr);
      if (!name.empty()) return name;
    }
  }
  return {};
}

// The bus driver that made the child of this parent; null when it is no child of it.
EFI_HANDLE MakerOf(EFI_HANDLE child, EFI_HANDLE parent) {
  for (const EFI_GUID& protocol : ProtocolsOn(parent)) {
    for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& user : UsersOf(parent, protocol)) {
      if ((user.Attributes & EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER) &&
          user.ControllerHandle == child) {
        return user.AgentHandle;
      }
    }
  }
  return nullptr;
}

DevicePath PathOf(EFI_HANDLE handle) {
  return DevicePath(DevicePathView::OfHandle(handle).value_or(DevicePathView()));
}

std::u16string_view NameFromBusDriver(EFI_HANDLE disk) {
  for (DevicePath path = PathOf(disk); path.Shorten();) {
    const auto parent = LocateDevicePath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path.view());
    if (!parent) break;
    if (const EFI_HANDLE driver = MakerOf(disk, parent->handle)) {
      return ControllerName(driver, parent->handle, disk);
    }
  }
  return {};
}

}  // namespace

std::u16string GetOptionDisplayName(const BootOptionRecord& option) {
  return option.IsLegacy() ? BbsPriorityText(option).value_or(option.description)
                           : option.description;
}

EFI_HANDLE WholeDiskHandle(EFI_HANDLE handle) {
  if (!IsPartition(handle)) return handle;
  for (DevicePath path = PathOf(handle); path.Shorten();) {
    const auto parent = LocateDevicePath(EFI_BLOCK_IO_PROTOCOL::kGuid, path.view());
    if (!parent) break;
    if (!IsPartition(parent->handle)) return parent->handle;
  }
  return handle;
}

std::optional<std::u16string> GetBlockDeviceText(DevicePathView path) {
  const auto device = LocateDevicePath(EFI_BLOCK_IO_PROTOCOL::kGuid, path);
  const EFI_BLOCK_IO_MEDIA* media = device ? MediaOf(WholeDiskHandle(device->handle)) : nullptr;
  if (media == nullptr || !media->MediaPresent || media->BlockSize == kUnknownBlockSize) {
    return std::nullopt;
  }
  return FormatWideUnbounded(u" (%dMB) ", (media->LastBlock + 1) * media->BlockSize >> 20);
}

std::optional<std::u16string> DeviceSizeTextFromPath(DevicePathView path) {
  for (const DevicePathNode node : path) {
    if (LeadsToDisk(node.kind)) return GetBlockDeviceText(path);
  }
  return std::nullopt;
}

std::u16string DeviceDisplayName(EFI_HANDLE handle) {
  const EFI_HANDLE disk = WholeDiskHandle(handle);
  std::u16string_view name = NameFromOwnDrivers(disk);
  if (name.empty()) name = NameFromBusDriver(disk);
  return WithoutTrailingBlanks(name.substr(0, kLongestDriveName));
}

std::optional<std::u16string> BuildBootOptionName(DevicePathView path,
                                                  std::u16string_view description) {
  const std::optional<DevicePath> full = ExpandHardDrivePath(path);
  if (!full) return std::nullopt;
  if (!LocateDevicePath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, full->view())) {
    return FormatWideUnbounded(TextOf(Text::kDriveNotPresent), description);
  }
  const auto partition = LocateDevicePath(EFI_BLOCK_IO_PROTOCOL::kGuid, full->view());
  if (!partition) return std::nullopt;
  const EFI_HANDLE disk = WholeDiskHandle(partition->handle);
  if (disk == partition->handle) return std::nullopt;

  std::u16string drive = DeviceDisplayName(disk);
  if (const std::optional<uint8_t> port = SataPortNumber(disk)) {
    drive = PortLabel(*port) + u": " + drive;
  }
  if (drive.empty()) return std::u16string(description);
  return FormatWideUnbounded(u"%s (%s)", description, drive);
}

void RenameBootOptions() {
  for (BootOptionRecord& option : BootOptions().records) {
    if (option.names_its_drive) continue;
    if (auto name = BuildBootOptionName(option.path.view(), option.description)) {
      option.description = std::move(*name);
      option.names_its_drive = true;
    }
  }
}

std::u16string WithoutTrailingBlanks(std::u16string_view text) {
  return std::u16string(text.substr(0, text.find_last_not_of(u' ') + 1));
}

}  // namespace orvo
