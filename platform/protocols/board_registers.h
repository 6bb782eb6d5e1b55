// The board's hardware as the setup driver reaches it: the registers that it reads directly, and
// the protocols that describe the rest.
#pragma once

#include "platform/uefi/pci_root_bridge.h"

namespace orvo {

// The CPUID leaf with the processor's family and model in EAX, and its package at the top of EBX.
inline constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
inline constexpr uint32_t kPackageTypeShift = 28;

// PCI Express configuration space, mapped into memory.
inline constexpr EFI_PHYSICAL_ADDRESS kConfigWindow = 0xF8000000;

constexpr EFI_PHYSICAL_ADDRESS ConfigAddress(PciFunction at, uint16_t offset) {
  return kConfigWindow + (at.bus << 20 | at.device << 15 | at.function << 12 | offset);
}

// The older memory controller. Its registers are those of the channel that is selected.
namespace dram {

constexpr EFI_PHYSICAL_ADDRESS Register(uint16_t offset) {
  return ConfigAddress({.device = 0x18, .function = 2}, offset);
}

inline constexpr auto kChannelSelect = ConfigAddress({.device = 0x18, .function = 1}, 0x10C);
inline constexpr uint32_t kChannelMask = 0x7;
inline constexpr EFI_PHYSICAL_ADDRESS kChipSelects[] = {Register(0x40), Register(0x48)};

inline constexpr auto kIndirectOffset = Register(0x98);
inline constexpr auto kIndirectData = Register(0x9C);
inline constexpr uint32_t kIndirectDone = 0x80000000;

}  // namespace dram

// The system management network, on which the newer memory controllers lie, one to a channel.
namespace smn {

inline constexpr auto kIndex = ConfigAddress({}, 0xB8);
inline constexpr auto kData = ConfigAddress({}, 0xBC);

inline constexpr uint32_t kLowController = 0x50000;
inline constexpr uint32_t kHighController = 0x150000;
inline constexpr uint32_t kClockRatio = 0x200;  // Zero for a channel without memory.
inline constexpr uint32_t kClockRatioMask = 0x7F;

}  // namespace smn

// The model-specific registers that decide whether the legacy region can be written.
namespace msr {

inline constexpr uint32_t kSystemConfiguration = 0xC0010010;
inline constexpr uint64_t kFixedMtrrDramControl = 0x3 << 18;
inline constexpr std::array<uint32_t, 4> kLegacyRegionMtrrs = {0x26E, 0x26F, 0x26C, 0x26D};
inline constexpr uint64_t kReadAndWriteDram = 0x1818181818181818;

}  // namespace msr

inline constexpr uint16_t kExtendedCmosIndexPort = 0x72;
inline constexpr uint16_t kExtendedCmosDataPort = 0x73;
inline constexpr uint8_t kCmosBoardFlags = 0x84;
inline constexpr uint8_t kCmosFlagClearedOnReset = 0x02;

inline constexpr EFI_PHYSICAL_ADDRESS kTpmAccessRegister = 0xFED40000;
inline constexpr uint8_t kNoDevice = 0xFF;

enum class BoardRegister : uint16_t {
  kCpuFanOffset = 0x8290,  // In degrees.
  kReadoutPath = 0x83B0,   // In the low four bits.
};

// How the memory timings are read. Any other value stands for not at all.
enum class ReadoutPath : uint8_t { kChannelSelect = 1, kSmnHighFirst = 2, kSmnLowFirst = 3 };

struct BoardRegisterProtocol {
  static constexpr EFI_GUID kGuid = Guid("9851740C-22E0-440D-9090-EF2D71C251C9");
  using Self = BoardRegisterProtocol;

  void* other_0;
  EFI_STATUS(EFIAPI* Read)(Self*, BoardRegister number, uint8_t* value);
  std::array<void*, 2> other_1;
  // Fails while the controller that holds the registers does not answer.
  EFI_STATUS(EFIAPI* GetVersion)(Self*, uint32_t* version);
};

struct ChipsetDescriptorProtocol {
  static constexpr EFI_GUID kGuid = Guid("DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB");

  struct [[gnu::packed]] Record {
    std::array<uint8_t, 28> other_0;
    uint8_t bus_index;  // Which of the processor's root ports it hangs on; 0xFF without a chipset.
    std::array<uint8_t, 9> other_1;
    uint32_t pci_id;
  };
  static_assert(offsetof(Record, pci_id) == 38);

  std::array<void*, 3> other;
  const Record* record;
};

}  // namespace orvo
