#include "board/hooks/legacy_region.h"

#include "core/hardware.h"
#include "platform/protocols/board_notices.h"
#include "platform/protocols/board_registers.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kAlignment = 16;
constexpr uint8_t kUefiMarker[] = {'I', 'F', 'E', '$', 0};

struct LegacyRegion {
  EFI_PHYSICAL_ADDRESS rsdp = 0;
  std::array<uint64_t, msr::kLegacyRegionMtrrs.size()> saved_mtrrs = {};
};

ModuleState<LegacyRegion> g_region;

enum class RegionAccess { kClosed, kOpen };

void SetFixedMtrrAccess(RegionAccess access) {
  const uint64_t configuration = ReadMsr(msr::kSystemConfiguration);
  WriteMsr(msr::kSystemConfiguration, configuration | msr::kFixedMtrrDramControl);
  for (size_t i = 0; i < msr::kLegacyRegionMtrrs.size(); ++i) {
    const uint32_t mtrr = msr::kLegacyRegionMtrrs[i];
    uint64_t& saved = g_region->saved_mtrrs[i];
    if (access == RegionAccess::kOpen) saved = ReadMsr(mtrr);
    WriteMsr(mtrr, access == RegionAccess::kOpen ? msr::kReadAndWriteDram : saved);
  }
  WriteMsr(msr::kSystemConfiguration, configuration);
}

const void* FindRsdp() {
  if (const auto* rsdp = FindConfigurationTable<Acpi2Rsdp>()) return rsdp;
  return FindConfigurationTable<Acpi1Rsdp>();
}

}  // namespace

EFI_STATUS PublishTablesToLegacyRegion() {
  const void* rsdp = FindRsdp();
  if (rsdp == nullptr) return EFI_NOT_FOUND;
  LegacyRegionProtocol* region = nullptr;
  if (const EFI_STATUS status = LocateProtocol(region); Failed(status)) return status;
  if (ReadVariable<uint8_t>(kLegacyRegionClosed)) return EFI_SUCCESS;

  EFI_PHYSICAL_ADDRESS copy = 0;
  if (!Failed(region->Copy(rsdp, kAlignment, sizeof(Acpi2Rsdp), &copy))) g_region->rsdp = copy;
  const EFI_STATUS status = region->Copy(kUefiMarker, kAlignment, sizeof(kUefiMarker), &copy);
  const auto* smbios = FindConfigurationTable<SmbiosEntryPoint>();
  return smbios != nullptr ? region->Copy(smbios, kAlignment, sizeof(*smbios), &copy) : status;
}

void EraseLegacyRsdpCopy() {
  if (g_region->rsdp == 0) return;
  const auto setup = ReadVariable<SetupVariable>(kSetupVariable);
  if (!setup || setup->csm_state != CsmMode::kEnabled) return;
  // No event may run, and find the region writable, while it is open.
  const ScopedTpl events_held(TPL_NOTIFY);
  SetFixedMtrrAccess(RegionAccess::kOpen);
  for (size_t i = 0; i < sizeof(Acpi2Rsdp); ++i) WriteMmio<uint8_t>(g_region->rsdp + i, 0);
  SetFixedMtrrAccess(RegionAccess::kClosed);
}

}  // namespace orvo
