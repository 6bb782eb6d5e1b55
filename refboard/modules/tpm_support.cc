#include "refboard/modules/tpm_support.h"

#include "platform/protocols/board_registers.h"
#include "platform/protocols/security_state.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/tcg2.h"
#include "refboard/outside/switches.h"
#include "refboard/simulation/register_bus.h"

namespace orvo::refboard {
namespace {

// The bits of `PCRBitmap` and of the supported banks are those of the TCG2 protocol's bitmaps, for
// the five banks that setup shows.
constexpr uint32_t kShownBanks = EFI_TCG2_BOOT_HASH_ALG_SHA1 | EFI_TCG2_BOOT_HASH_ALG_SHA256 |
                                 EFI_TCG2_BOOT_HASH_ALG_SHA384 | EFI_TCG2_BOOT_HASH_ALG_SHA512 |
                                 EFI_TCG2_BOOT_HASH_ALG_SM3_256;
constexpr uint8_t kLocalityActive = 0xA1;
constexpr uint8_t kTpm20 = 2;

struct Banks {
  uint32_t supported;
  uint32_t active;
};

// The simulated chip, whose SHA-256 bank alone is active. The defaults of `Setup` say the same.
constexpr Banks kSimulatedBanks = {
    .supported = EFI_TCG2_BOOT_HASH_ALG_SHA1 | EFI_TCG2_BOOT_HASH_ALG_SHA256,
    .active = EFI_TCG2_BOOT_HASH_ALG_SHA256};

struct TpmSupport {
  TpmSupportProtocol protocol = {
      .hardware = true, .family = kTpm20, .enabled = true, .activated = true};
  uint64_t access_register = 0;
  PublishedProtocol published;
};

ModuleState<TpmSupport> g_tpm;

// What the firmware's own TPM driver reports, when it has found a TPM.
std::optional<Banks> RealTpmBanks() {
  auto* tcg2 = LocateProtocol<EFI_TCG2_PROTOCOL>();
  if (tcg2 == nullptr) return std::nullopt;
  EFI_TCG2_BOOT_SERVICE_CAPABILITY capability = {.Size = sizeof(capability)};
  Banks banks = {};
  if (Failed(tcg2->GetCapability(tcg2, &capability)) || !capability.TPMPresentFlag ||
      Failed(tcg2->GetActivePcrBanks(tcg2, &banks.active))) {
    return std::nullopt;
  }
  banks.supported = capability.HashAlgorithmBitmap;
  return banks;
}

// A real TPM answers at its own registers; only a simulated one needs a cell there.
void MapSimulatedChip(TpmSupport& tpm) {
  tpm.access_register = SwitchIsOn("tpm-chip", true) ? kLocalityActive : kNoDevice;
  MapCell(RegisterSpace::kMemory, kTpmAccessRegister, tpm.access_register);
}

// As the board's firmware does at each start, so that the pages show the banks of this start. A
// `Setup` of another shape is not ours to change.
EFI_STATUS ReportBanksInSetup(const Banks& banks) {
  uint32_t attributes = 0;
  const Buffer stored = ReadVariableAlloc(kSetupVariable, &attributes);
  if (stored.size() != sizeof(SetupVariable)) return EFI_SUCCESS;
  auto setup = ByteReader(stored.view()).Read<SetupVariable>();
  setup.active_pcr_banks = ActiveBanksOf(banks.active);
  setup.supported_pcr_banks = SupportedBanksOf(banks.supported);
  return WriteVariable(kSetupVariable, attributes, BytesOf(setup));
}

}  // namespace

EFI_STATUS StartTpmSupport() {
  TpmSupport& tpm = *g_tpm;
  const std::optional<Banks> real = RealTpmBanks();
  if (!real) MapSimulatedChip(tpm);
  const Banks found = real.value_or(kSimulatedBanks);
  const Banks banks = {.supported = found.supported & kShownBanks,
                       .active = found.active & kShownBanks};
  tpm.protocol.supported_banks = banks.supported;
  const auto active = static_cast<uint8_t>(banks.active);
  EFI_STATUS status = WriteVariable(kPcrBitmap, kVolatileBootOnly, BytesOf(active));
  if (!Failed(status)) status = ReportBanksInSetup(banks);
  return Failed(status) ? status : tpm.published.Install(&tpm.protocol);
}

}  // namespace orvo::refboard
