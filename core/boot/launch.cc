#include "core/boot/launch.h"

#include "core/boot/bbs_priorities.h"
#include "core/boot/boot_entries.h"
#include "core/boot/boot_paths.h"
#include "core/boot/legacy_bios.h"
#include "core/boot/shell_watch.h"
#include "core/boot/start_failure.h"
#include "core/drives/drive_list.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/logo/boot_graphics_table.h"
#include "core/logo/graphics_screen.h"
#include "core/logo/image_drawing.h"
#include "core/post/security_messages.h"
#include "core/seams/forms_engine.h"
#include "core/text_screen/text_screen.h"
#include "platform/protocols/boot_manager.h"
#include "platform/protocols/fast_path_boot.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/boot_image.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/status_code.h"

namespace orvo {
namespace {

void ReportFailure(EFI_STATUS_CODE_VALUE code, BootErrors errors) {
  if (errors == BootErrors::kReport) ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, code);
}

void BeforeLegacyBoot() {
  CallHook(HOOK_BEFORE_LEGACY_BOOT);
  UninstallBootGraphicsTable();
}

void BeforeUefiBoot() {
  CallHook(HOOK_BEFORE_EFI_BOOT, ClosePostTimer);
  RestoreLogoResolution();
  SignalProtocolEvent(BEFORE_BOOT_GUID);
  WatchShellStart();
}

BootAttempt LaunchFastPath(bool legacy) {
  legacy ? BeforeLegacyBoot() : BeforeUefiBoot();
  auto* fast_path = LocateProtocol<FastPathBootProtocol>();
  const EFI_STATUS status = fast_path != nullptr ? fast_path->Launch() : EFI_UNSUPPORTED;
  StopShellWatch();
  SignalProtocolEvent(AFTER_BOOT_GUID);
  return {status, fast_path != nullptr};
}

void LeaveGraphicsMode() {
  ConsoleControlProtocol* control = Engine().ConsoleControl;
  ScreenMode mode = ScreenMode::kText;
  if (control == nullptr || Failed(control->GetMode(control, &mode, nullptr, nullptr)) ||
      mode == ScreenMode::kText) {
    return;
  }
  SetScreenMode(ScreenMode::kText);
  UpdateBootGraphicsTable();
}

BootAttempt LaunchLegacy(DevicePathView path) {
  LeaveGraphicsMode();
  BeforeLegacyBoot();
  EFI_LEGACY_BIOS_PROTOCOL* bios = nullptr;
  EFI_STATUS status = LocateLegacyBios(bios);
  if (!Failed(status)) status = bios->LegacyBoot(bios, path.get(), 0, nullptr);
  ShowSecurityViolation(status);
  CallHook(HOOK_AFTER_LEGACY_BOOT);
  return {status, false};
}

// A read makes the disk's driver notice that the medium was changed.
void ProbeMedium(EFI_HANDLE device) {
  auto* disk = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(device);
  if (disk == nullptr) return;
  if (Buffer block = Buffer::Allocate(disk->Media->BlockSize)) {
    disk->ReadBlocks(disk, disk->Media->MediaId, 0, block.size(), block.data());
  }
}

// For a path that names a whole medium, not a file on it.
EFI_STATUS LoadFromMedium(DevicePathView path, EFI_HANDLE& image) {
  EFI_HANDLE file_system = FindRemovableMediaHandle(path);
  if (file_system == nullptr) {
    const auto located = LocateDevicePath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, path);
    if (!located || !located->rest.empty()) return EFI_NOT_FOUND;
    file_system = located->handle;
  }
  ProbeMedium(file_system);
  const EFI_STATUS status = LoadRemovableMediaImage(file_system, image);
  ShowAccessDenied(status);
  return status;
}

EFI_STATUS LoadUefiImage(DevicePathView path, EFI_HANDLE& image) {
  const std::optional<DevicePath> full =
      path.front().kind == kHardDriveNode ? ExpandHardDrivePath(path) : DevicePath(path);
  if (!full) return EFI_NOT_FOUND;
  EFI_STATUS status = EFI_SUCCESS;
  const auto load = [&] {
    status = LoadBootImage(full->view(), image);
    ShowAccessDenied(status);
    return !Failed(status);
  };
  if (load() || (!Failed(Forms().RepairDeviceHealth(full->view())) && load())) return EFI_SUCCESS;
  // A path that names no whole medium has told why it failed already.
  const EFI_STATUS fallback = LoadFromMedium(full->view(), image);
  return fallback == EFI_NOT_FOUND ? status : fallback;
}

EFI_STATUS RunImage(EFI_HANDLE image, ByteView optional_data) {
  if (System().ConOut != nullptr) System().ConOut->EnableCursor(System().ConOut, false);
  // A copy, since the program may write to it.
  std::vector<uint8_t> load_options(optional_data.begin(), optional_data.end());
  if (auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
    loaded->LoadOptions = load_options.data();
    loaded->LoadOptionsSize = static_cast<uint32_t>(load_options.size());
  }
  BeforeUefiBoot();
  const EFI_STATUS status = Boot().StartImage(image, nullptr, nullptr);
  StopShellWatch();
  CallHook(HOOK_AFTER_EFI_BOOT);
  SignalProtocolEvent(AFTER_BOOT_GUID);
  return status;
}

BootAttempt LaunchUefi(DevicePathView path, ByteView optional_data, BootErrors errors) {
  const ScopedTpl level(TPL_APPLICATION);
  EFI_HANDLE image = nullptr;
  EFI_STATUS status = LoadUefiImage(path, image);
  if (Failed(status)) {
    ReportFailure(EFI_SW_DXE_BS_EC_BOOT_OPTION_LOAD_ERROR, errors);
    return {status, false};
  }

  status = RunImage(image, optional_data);
  BlankScreen();
  UpdateBootGraphicsTable();
  ForgetConsoleMirror();
  if (Failed(status)) {
    ReportFailure(EFI_SW_DXE_BS_EC_BOOT_OPTION_FAILED, errors);
    ClearConsole(EFI_WHITE);
    MarkTextScreenDirty();
  }
  return {status, true};
}

BootAttempt LaunchPath(DevicePathView path, ByteView optional_data, BootErrors errors) {
  const PostState former_state = std::exchange(Engine().PostState, PostState::kBooting);
  const EFI_STATUS status = SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT);
  if (Failed(status)) return {status, false};
  ReportStatusCode(EFI_PROGRESS_CODE, EFI_SW_DXE_BS_PC_READY_TO_BOOT_EVENT);
  EngineProtocolListDrives();

  const bool legacy = path.front().kind == kBbsNode;
  if (Engine().BootFlowValue == BOOT_FLOW_FIRST_OPTION_ONLY) return LaunchFastPath(legacy);

  SetScreenGeometry(kLargestTextGeometry);
  const BootAttempt launched =
      legacy ? LaunchLegacy(path) : LaunchUefi(path, optional_data, errors);
  Engine().PostState = former_state;
  if (legacy) SignalProtocolEvent(AFTER_BOOT_GUID);
  return launched;
}

// By value: the program that is started may bring up setup, and the user delete the option there.
BootAttempt LaunchRecord(BootOptionRecord option, BootChoice choice) {
  DebugPrint("Booting %s: %s\n", option.variable_name, option.description);
  WriteVariable(kBootCurrent, kVolatileRuntime, BytesOf(option.number));
  const BootAttempt launched =
      LaunchPath(option.path.view(), option.optional_data, BootErrors::kReport);
  DeleteVariable(kBootCurrent);
  DebugPrint("%s has returned: %r\n", option.variable_name, launched.status);
  if (!launched.started && choice == BootChoice::kChosen) {
    ShowStartFailure(option.description, launched.status);
  }
  return launched;
}

// From handle number `next` on, the first handle of the protocol whose path takes the node, and
// `next` behind it. The handles are listed afresh each time, since a program that has run may have
// brought a device or taken one away.
std::optional<DevicePath> NextPathUnder(const EFI_GUID& protocol, NodeKind kind, ByteView file,
                                        size_t& next) {
  const std::vector<EFI_HANDLE> handles = HandlesWith(protocol);
  for (; next < handles.size(); ++next) {
    const std::optional<DevicePathView> device = DevicePathView::OfHandle(handles[next]);
    if (!device) continue;
    DevicePath path(*device);
    if (!path.Append(kind, file)) continue;
    ++next;
    return path;
  }
  return std::nullopt;
}

std::optional<DevicePath> NextFileSystemPath(size_t& next, std::u16string_view file) {
  return NextPathUnder(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, kFilePathNode,
                       ByteWriter().Utf16Z(file).bytes(), next);
}

// Launches the paths one after the other, quietly, until one runs with success.
template <typename NextPath>
EFI_STATUS BootEachPath(NextPath next_path) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  size_t next = 0;
  while (const std::optional<DevicePath> path = next_path(next)) {
    status = LaunchBootOption(path->view(), {}, BootErrors::kQuiet);
    if (!Failed(status)) break;
  }
  return status;
}

}  // namespace

BootAttempt TryBootOption(uint16_t number, std::span<const uint16_t> order, BootChoice choice) {
  const BootOptionRecord* option = FindBootOption(number);
  if (option == nullptr) return {EFI_NOT_FOUND, false};
  if (Engine().BootFlowValue != BOOT_FLOW_FIRST_OPTION_ONLY) {
    SetBbsPrioritiesForBoot(*option, order);
  }
  return LaunchRecord(*option, choice);
}

EFI_STATUS BootOptionByNumber(uint16_t number, std::span<const uint16_t> order, BootChoice choice) {
  return TryBootOption(number, order, choice).status;
}

EFI_STATUS BootNowByIndex(size_t entry, BootChoice choice) {
  CallHook(HOOK_BOOT_OVERRIDE);
  if (BootOptions().records.empty()) return EFI_NOT_FOUND;
  const std::optional<BootEntry> found = FindBootEntry(entry);
  if (!found) return EFI_OUT_OF_RESOURCES;
  const BootOptionRecord& option = *found->option;
  if (option.IsLegacy() && Failed(BootLegacyDevice(option, found->device))) return EFI_UNSUPPORTED;

  PublishedProtocol boot_now;
  boot_now.Install(BOOT_NOW_GUID, nullptr);
  return LaunchRecord(option, choice).status;
}

EFI_STATUS BootFromFileSystems(std::u16string_view file) {
  return BootEachPath([file](size_t& next) { return NextFileSystemPath(next, file); });
}

EFI_STATUS BootFvFile(const EFI_GUID& file) {
  return BootEachPath([&file](size_t& next) {
    return NextPathUnder(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid, kFirmwareFileNode, BytesOf(file),
                         next);
  });
}

EFI_STATUS LaunchBootOption(DevicePathView path, ByteView optional_data, BootErrors errors) {
  return LaunchPath(path, optional_data, errors).status;
}

}  // namespace orvo
