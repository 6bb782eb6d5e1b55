#include "refboard/security/lockable_drive.h"

#include "platform/protocols/storage_bus.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"
#include "refboard/replacement.h"
#include "refboard/security/ata_security.h"
#include "refboard/variables/board_vendor.h"

namespace orvo::refboard {
namespace {

using Disk = EFI_BLOCK_IO_PROTOCOL;

// Stands for the drive's own memory.
constexpr VariableName kPasswordsVariable{u"LockableDrive", kBoardVendor};

constexpr DriveName kName{"en-US", u"ORVO Lockable Disk                      "};
constexpr DriveDeviceRecord kDeviceRecord{&kName};

struct LockableDrive {
  AtaSecurity state{AtaSecurity::Passwords{}};
  Event disk_watch;

  Disk* disk = nullptr;
  Replacement<decltype(Disk::ReadBlocks)> read_blocks;
  Replacement<decltype(Disk::WriteBlocks)> write_blocks;

  HddSecurityProtocol security = {};
  AtaDevice device = {};
  StorageBusProtocol bus = {};
  PublishedProtocol published_security;
  PublishedProtocol published_bus;
  PublishedProtocol published_init;
};

ModuleState<LockableDrive> g_drive;

AtaSecurity::Digest DigestOfSwitch(std::string_view name) {
  Buffer text = SwitchBytes(name);
  const AtaSecurity::Digest digest =
      AtaSecurity::DigestOf({reinterpret_cast<const char*>(text.data()), text.size()});
  WipeBytes(text.bytes());
  return digest;
}

// The commands

std::string_view NameOf(DrivePasswordKind kind) {
  return kind == DrivePasswordKind::kUser ? "user" : "master";
}

EFI_STATUS Conclude(std::string_view command, bool done) {
  g_drive->device.identify.security = g_drive->state.status();
  DebugPrint("drive: %a %a\n", command, done ? "done" : "aborted");
  return done ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

EFI_STATUS Conclude(std::string_view command, DrivePasswordKind kind, bool done) {
  return Conclude(std::string(command).append(" ").append(NameOf(kind)), done);
}

bool KeepPasswords() {
  return !Failed(
      WriteVariable(kPasswordsVariable, kStoredBootOnly, BytesOf(g_drive->state.passwords())));
}

EFI_STATUS EFIAPI GetSecurityStatus(HddSecurityProtocol*, AtaSecurityStatus* status) {
  *status = g_drive->state.status();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPasswordFlags(HddSecurityProtocol*, DrivePasswordFlags* flags) {
  *flags = g_drive->state.flags();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPassword(HddSecurityProtocol*, DrivePasswordKind kind, const char* password,
                              uint16_t /*revision*/) {
  return Conclude("set", kind, g_drive->state.SetPassword(kind, password) && KeepPasswords());
}

EFI_STATUS EFIAPI Unlock(HddSecurityProtocol*, DrivePasswordKind kind, const char* password) {
  return Conclude("unlock", kind, g_drive->state.Unlock(kind, password));
}

EFI_STATUS EFIAPI DisablePassword(HddSecurityProtocol*, DrivePasswordKind kind,
                                  const char* password) {
  return Conclude("disable", kind,
                  g_drive->state.DisablePassword(kind, password) && KeepPasswords());
}

EFI_STATUS EFIAPI FreezeLock(HddSecurityProtocol*) {
  return Conclude("freeze", g_drive->state.FreezeLock());
}

// The simulated drive locks at every reset, so this one has nothing to do.
EFI_STATUS EFIAPI ExecuteNonDataCommand(AtaDevice*, const AtaCommand* command) {
  const bool known = command->command == kAtaSetFeatures &&
                     command->features == kAtaDisableSataFeature &&
                     command->sector_count == kSataSettingsPreservation;
  return Conclude(known ? "end settings preservation" : "unknown command", known);
}

// The disk

EFI_STATUS EFIAPI ReadBlocks(Disk* disk, uint32_t media, uint64_t first, size_t size, void* data) {
  if (g_drive->state.status().locked) return EFI_DEVICE_ERROR;
  return g_drive->read_blocks.original()(disk, media, first, size, data);
}

EFI_STATUS EFIAPI WriteBlocks(Disk* disk, uint32_t media, uint64_t first, size_t size,
                              const void* data) {
  if (g_drive->state.status().locked) return EFI_DEVICE_ERROR;
  return g_drive->write_blocks.original()(disk, media, first, size, data);
}

bool IsSataDisk(EFI_HANDLE handle) {
  const std::optional<DevicePathView> path = DevicePathView::OfHandle(handle);
  const EFI_BLOCK_IO_MEDIA* media = MediaOf(handle);
  return path && path->back().kind == kSataNode && media != nullptr && !media->RemovableMedia;
}

void PublishBus(LockableDrive& drive) {
  drive.device.identify.sata_features = AtaIdentifyData::kSettingsPreservation;
  drive.device.identify.security = drive.state.status();
  drive.device.link = {&drive.bus.devices, &drive.bus.devices};
  drive.bus = {.devices = {&drive.device.link, &drive.device.link},
               .ExecuteNonDataCommand = ExecuteNonDataCommand};
  drive.published_bus.Install(&drive.bus);
}

void Adopt(LockableDrive& drive, EFI_HANDLE handle) {
  drive.disk = HandleProtocol<Disk>(handle);
  drive.read_blocks.Replace(drive.disk->ReadBlocks, ReadBlocks);
  drive.write_blocks.Replace(drive.disk->WriteBlocks, WriteBlocks);
  drive.security = {.GetSecurityStatus = GetSecurityStatus,
                    .SetPassword = SetPassword,
                    .Unlock = Unlock,
                    .DisablePassword = DisablePassword,
                    .FreezeLock = FreezeLock,
                    .GetPasswordFlags = GetPasswordFlags,
                    .device = &kDeviceRecord,
                    .bus = DriveBus::kAhci};
  drive.published_security.Install(&drive.security, handle);
  PublishBus(drive);
}

// Runs before the partition driver gets to a new disk.
void EFIAPI OnDiskArrival(EFI_EVENT, void*) {
  for (EFI_HANDLE handle : HandlesWith<EFI_DISK_INFO_PROTOCOL>()) {
    if (g_drive->disk == nullptr && IsSataDisk(handle)) Adopt(*g_drive, handle);
  }
}

}  // namespace

EFI_STATUS StartLockableDrive() {
  const AtaSecurity::Passwords delivered{DigestOfSwitch("drive-user-password"),
                                         DigestOfSwitch("drive-master-password")};
  g_drive->state =
      AtaSecurity(ReadVariable<AtaSecurity::Passwords>(kPasswordsVariable).value_or(delivered));
  const EFI_STATUS status =
      g_drive->disk_watch.WatchProtocol(EFI_DISK_INFO_PROTOCOL::kGuid, OnDiskArrival, nullptr);
  if (!Failed(status)) g_drive->disk_watch.Signal();
  return status;
}

void AnnounceLockableDrive() {
  LockableDrive& drive = *g_drive;
  if (!drive.published_bus) return;
  // The platform may have found its partitions before the board was there to lock it.
  if (drive.state.status().locked) {
    Boot().DisconnectController(drive.published_security.handle(), nullptr, nullptr);
  }
  drive.published_init.Install(kHddSecurityInitGuid, nullptr, drive.published_bus.handle());
}

}  // namespace orvo::refboard
