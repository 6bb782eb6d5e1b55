// One of the board's SATA controllers: its drives, and commands to them that move no data.
#pragma once

#include <cstddef>

#include "platform/protocols/hdd_security.h"

namespace orvo {

// Of a ring, whose head is a link too.
struct ListLink {
  ListLink* next;
  ListLink* previous;
};

struct [[gnu::packed]] AtaIdentifyData {
  static constexpr uint16_t kNotSata = 0xFFFF;
  static constexpr uint16_t kSettingsPreservation = 1 << 6;

  uint16_t other_0[76];
  uint16_t sata_capabilities;
  uint16_t other_1;
  uint16_t sata_features;
  uint16_t other_2[49];
  AtaSecurityStatus security;
  uint16_t other_3[127];
};
static_assert(sizeof(AtaIdentifyData) == 512);

struct AtaDevice {
  std::array<uint8_t, 35> other_0;
  AtaIdentifyData identify;
  std::array<uint8_t, 373> other_1;
  ListLink link;
};
static_assert(offsetof(AtaDevice, identify.sata_capabilities) == 187);
static_assert(offsetof(AtaDevice, identify.security) == 291 && offsetof(AtaDevice, link) == 920);

inline constexpr uint8_t kAtaSetFeatures = 0xEF;
inline constexpr uint8_t kAtaDisableSataFeature = 0x90;
inline constexpr uint16_t kSataSettingsPreservation = 6;

struct [[gnu::packed]] AtaCommand {
  void* buffer = nullptr;
  uint32_t byte_count = 0;
  uint8_t features = 0;
  uint8_t features_extension = 0;
  uint16_t sector_count = 0;
  std::array<uint8_t, 6> address = {};
  uint8_t device = 0;
  uint8_t command = 0;
  std::array<uint8_t, 25> other = {};
};
static_assert(sizeof(AtaCommand) == 49 && offsetof(AtaCommand, command) == 23);

struct StorageBusProtocol {
  static constexpr EFI_GUID kGuid = Guid("B2FA4764-3B6E-43D3-91DF-87D15A3E5668");

  void* other[11];
  ListLink devices;  // Through AtaDevice::link.
  EFI_STATUS(EFIAPI* ExecuteNonDataCommand)(AtaDevice* device, const AtaCommand* command);
};

}  // namespace orvo
