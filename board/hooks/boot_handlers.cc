#include "board/hooks/boot_handlers.h"

#include "core/boot/legacy_bios.h"
#include "core/boot/load_options.h"
#include "platform/protocols/board_notices.h"
#include "platform/protocols/boot_manager.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/boot_image.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

std::optional<std::u16string> WantedBootManager() {
  const auto* policy = LocateProtocol<OsBootManagerPolicyProtocol>();
  OsBootManagerPolicyProtocol::Record record = {};
  if (policy == nullptr || Failed(policy->GetRecord(&record)) || record.enabled != 1 ||
      !policy->IsLaunchWanted()) {
    return std::nullopt;
  }
  ByteReader in(BytesOf(record.folder));
  const std::u16string folder = in.Utf16Z();
  if (!in.ok()) return std::nullopt;
  return u"EFI\\" + folder + u"\\Boot\\bootmgfw.efi";
}

bool IsFixedDiskWith(EFI_HANDLE volume, const std::u16string& name) {
  const EFI_BLOCK_IO_MEDIA* media = MediaOf(volume);
  FilePtr file;
  return media != nullptr && !media->RemovableMedia &&
         !Failed(OpenVolumeFile(volume, name.c_str(), EFI_FILE_MODE_READ, file));
}

}  // namespace

void CallBeforeEfiBootService() {
  if (const auto* notify = LocateProtocol<EfiBootNotifyProtocol>()) notify->BeforeBoot();
}

void CallAfterEfiBootService() {
  if (const auto* notify = LocateProtocol<EfiBootNotifyProtocol>()) notify->AfterBoot();
}

void LaunchOsBootManager() {
  const std::optional<std::u16string> name = WantedBootManager();
  if (!name) return;
  for (const EFI_HANDLE volume : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (!IsFixedDiskWith(volume, *name)) continue;
    const std::optional<DevicePath> path = AppendFilePathNode(volume, *name);
    EFI_HANDLE image = nullptr;
    if (!path || Failed(LoadBootImage(path->view(), image))) continue;
    SignalProtocolEvent(BEFORE_BOOT_GUID);
    Boot().StartImage(image, nullptr, nullptr);
  }
}

void RetryLegacyBoot() {
  if (BbsInfo info; Failed(GetBbsInfo(info))) return;
  const std::optional<uint16_t> current = ReadVariable<uint16_t>(kBootCurrent);
  const BootOptionRecord* option = current ? FindBootOption(*current) : nullptr;
  if (option == nullptr || !option->IsLegacy()) return;
  for (size_t device = 1; device < option->devices.size(); ++device) {
    EFI_LEGACY_BIOS_PROTOCOL* bios = nullptr;
    if (!Failed(LocateLegacyBios(bios))) bios->LegacyBoot(bios, option->path.get(), 0, nullptr);
  }
}

}  // namespace orvo
