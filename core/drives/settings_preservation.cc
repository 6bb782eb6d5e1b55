#include "core/drives/settings_preservation.h"

#include "platform/protocols/storage_bus.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

// 32 ports with a multiplier on each; more would be a ring that does not close.
constexpr size_t kMostDevices = size_t{32} * 15;

constexpr AtaCommand kDisablePreservation{.features = kAtaDisableSataFeature,
                                          .sector_count = kSataSettingsPreservation,
                                          .command = kAtaSetFeatures};

AtaDevice* DeviceOf(ListLink* link) {
  return reinterpret_cast<AtaDevice*>(reinterpret_cast<uint8_t*>(link) - offsetof(AtaDevice, link));
}

bool WouldStayUnlocked(const AtaIdentifyData& identify) {
  return identify.sata_capabilities != AtaIdentifyData::kNotSata &&
         (identify.sata_features & AtaIdentifyData::kSettingsPreservation) &&
         identify.security.enabled && !identify.security.locked;
}

}  // namespace

void DisableSoftwareSettingsPreservation() {
  for (EFI_HANDLE handle : HandlesWith<StorageBusProtocol>()) {
    auto* bus = HandleProtocol<StorageBusProtocol>(handle);
    if (bus == nullptr) continue;
    ListLink* link = bus->devices.next;
    for (size_t i = 0; i < kMostDevices && link != nullptr && link != &bus->devices; ++i) {
      AtaDevice* device = DeviceOf(link);
      if (WouldStayUnlocked(device->identify)) {
        bus->ExecuteNonDataCommand(device, &kDisablePreservation);
      }
      link = link->next;
    }
  }
}

}  // namespace orvo
