#include "core/boot/legacy_bios.h"

#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct LegacyBiosState {
  EFI_LEGACY_BIOS_PROTOCOL* protocol = nullptr;
};

ModuleState<LegacyBiosState> g_legacy_bios;

}  // namespace

EFI_STATUS LocateLegacyBios(EFI_LEGACY_BIOS_PROTOCOL*& found) {
  EFI_LEGACY_BIOS_PROTOCOL*& kept = g_legacy_bios->protocol;
  const EFI_STATUS status = kept != nullptr ? EFI_SUCCESS : LocateProtocol(kept);
  found = kept;
  return status;
}

std::optional<DevicePathView> BbsInfo::PathOf(uint16_t index) const {
  const BBS_TABLE* device = Find(index);
  return device != nullptr ? DevicePathView::OfHandle(device->DeviceHandle) : std::nullopt;
}

EFI_STATUS GetBbsInfo(BbsInfo& info) {
  EFI_LEGACY_BIOS_PROTOCOL* bios = nullptr;
  EFI_STATUS status = LocateLegacyBios(bios);
  if (Failed(status)) return status;

  uint16_t channel_count = 0;
  uint16_t device_count = 0;
  HDD_INFO* channels = nullptr;
  BBS_TABLE* devices = nullptr;
  status = bios->GetBbsInfo(bios, &channel_count, &channels, &device_count, &devices);
  if (Failed(status)) return status;
  info = {};
  if (devices != nullptr) info.devices = {devices, device_count};
  if (channels != nullptr) info.channels = {channels, channel_count};
  return status;
}

}  // namespace orvo
