/*
 * Publishes a protocol whose one method computes a SHA-256 digest in a single call to Mbed TLS.
 */
#include "refboard/modules/hash_service.h"

#include <mbedtls/md.h>

#include "platform/protocols/security_state.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo::refboard {
namespace {

struct HashService {
  HashProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<HashService> g_hash;

EFI_STATUS EFIAPI Hash(HashProtocol*, const EFI_GUID* algorithm, const uint8_t* data, size_t size,
                       uint8_t* digest) {
  // Another algorithm is refused before `digest` is touched. On success 32 bytes are written
  // there, so the caller must provide that much room.
  if (*algorithm != EFI_HASH_ALGORITHM_SHA256_GUID) return EFI_UNSUPPORTED;
  const int error = mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), data, size, digest);
  return error == 0 ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

}  // namespace

EFI_STATUS StartHashService() {
  g_hash->protocol = {.Hash = Hash};
  return g_hash->published.Install(&g_hash->protocol);
}

}  // namespace orvo::refboard
