#include "refboard/modules/tpm_support.h"

#include "platform/protocols/board_registers.h"
#include "platform/protocols/security_state.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"
#include "refboard/simulation/register_bus.h"

namespace orvo::refboard {
namespace {

constexpr uint8_t kSha1Bank = 0x1;
constexpr uint8_t kSha256Bank = 0x2;
constexpr uint8_t kLocalityActive = 0xA1;
constexpr uint8_t kTpm20 = 2;

struct TpmSupport {
  // The defaults of `Setup` say the same.
  TpmSupportProtocol protocol = {.hardware = true,
                                 .family = kTpm20,
                                 .enabled = true,
                                 .activated = true,
                                 .supported_banks = kSha1Bank | kSha256Bank};
  uint64_t access_register = 0;
  PublishedProtocol published;
};

ModuleState<TpmSupport> g_tpm;

}  // namespace

EFI_STATUS StartTpmSupport() {
  TpmSupport& tpm = *g_tpm;
  tpm.access_register = SwitchIsOn("tpm-chip", true) ? kLocalityActive : kNoDevice;
  MapCell(RegisterSpace::kMemory, kTpmAccessRegister, tpm.access_register);
  const EFI_STATUS status = WriteVariable(kPcrBitmap, kVolatileBootOnly, BytesOf(kSha256Bank));
  return Failed(status) ? status : tpm.published.Install(&tpm.protocol);
}

}  // namespace orvo::refboard
