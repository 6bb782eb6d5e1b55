#include "refboard/modules/security.h"

#include <mbedtls/md.h>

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

struct Security {
  HashProtocol hash = {};
  // The defaults of `Setup` say the same.
  TpmSupportProtocol tpm = {.hardware = 1,
                            .family = 2,
                            .enabled = 1,
                            .activated = 1,
                            .supported_banks = kSha1Bank | kSha256Bank};
  uint64_t tpm_access = 0;
  PublishedProtocol published_hash;
  PublishedProtocol published_tpm;
};

ModuleState<Security> g_security;

EFI_STATUS EFIAPI Hash(HashProtocol*, const EFI_GUID* algorithm, const uint8_t* data, size_t size,
                       uint8_t* digest) {
  if (*algorithm != EFI_HASH_ALGORITHM_SHA256_GUID) return EFI_UNSUPPORTED;
  const int error = mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), data, size, digest);
  return error == 0 ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

}  // namespace

EFI_STATUS StartHashService() {
  g_security->hash = {.Hash = Hash};
  return g_security->published_hash.Install(&g_security->hash);
}

EFI_STATUS StartTpmSupport() {
  Security& security = *g_security;
  security.tpm_access = SwitchIsOn("tpm-chip", true) ? kLocalityActive : kNoDevice;
  MapCell(RegisterSpace::kMemory, kTpmAccessRegister, security.tpm_access);
  const EFI_STATUS status = WriteVariable(kPcrBitmap, kVolatileBootOnly, BytesOf(kSha256Bank));
  return Failed(status) ? status : security.published_tpm.Install(&security.tpm);
}

}  // namespace orvo::refboard
