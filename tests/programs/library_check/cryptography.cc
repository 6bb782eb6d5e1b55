/*
 * Checks Mbed TLS digests, key derivation and signatures against known answers. Digests and keys
 * are compared as text, so Hex must give lower-case digits like the expected strings. The
 * signature check uses the same Digest function as the md5 and sha256 lines, so a fault there can
 * show in the rsa line too.
 */
#include <mbedtls/md.h>
#include <mbedtls/pk.h>
#include <mbedtls/pkcs5.h>

#include <span>
#include <string>
#include <vector>

#include "embedded/SampleKey.h"
#include "embedded/SampleSignature.h"
#include "embedded/SampleText.h"
#include "tests/programs/library_check/checks.h"

namespace orvo::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

std::string Hex(const Bytes& bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  // The high half comes first: 0xBA gives 11 and 10, hence "ba".
  for (const uint8_t byte : bytes) text += {kDigits[byte / 16], kDigits[byte % 16]};
  return text;
}

Bytes Digest(mbedtls_md_type_t type, std::span<const uint8_t> message) {
  const mbedtls_md_info_t* info = mbedtls_md_info_from_type(type);
  // The length follows the algorithm: 16 bytes for MD5, 32 for SHA-256.
  Bytes digest(mbedtls_md_get_size(info));
  mbedtls_md(info, message.data(), message.size(), digest.data());
  return digest;
}

Bytes Pbkdf2(const Bytes& password, const Bytes& salt, unsigned iterations) {
  Bytes key(32);
  mbedtls_md_context_t context;
  mbedtls_md_init(&context);
  // PBKDF2 runs on HMAC, so the context must be set up with its HMAC state.
  mbedtls_md_setup(&context, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), /*hmac=*/1);
  mbedtls_pkcs5_pbkdf2_hmac(&context, password.data(), password.size(), salt.data(), salt.size(),
                            iterations, key.size(), key.data());
  mbedtls_md_free(&context);
  return key;
}

bool IsSigned(std::span<const uint8_t> message) {
  const Bytes digest = Digest(MBEDTLS_MD_SHA256, message);
  const std::span key_file = embedded::SampleKey();
  const std::span signature = embedded::SampleSignature();
  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  // Verification runs only with a key that was parsed. The result is stored so that the key is
  // freed either way.
  const bool valid = mbedtls_pk_parse_public_key(&key, key_file.data(), key_file.size()) == 0 &&
                     mbedtls_pk_verify(&key, MBEDTLS_MD_SHA256, digest.data(), digest.size(),
                                       signature.data(), signature.size()) == 0;
  mbedtls_pk_free(&key);
  return valid;
}

}  // namespace

void CheckCryptography() {
  Report("md5", Hex(Digest(MBEDTLS_MD_MD5, BytesOf("abc"))) == "900150983cd24fb0d6963f7d28e17f72");
  Report("sha256", Hex(Digest(MBEDTLS_MD_SHA256, BytesOf("abc"))) ==
                       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  Report("pbkdf2", Hex(Pbkdf2(BytesOf("password"), BytesOf("salt"), 4096)) ==
                       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
  // The text without its first byte must be refused, which catches a verification that accepts
  // everything.
  Report("rsa", IsSigned(embedded::SampleText()) && !IsSigned(embedded::SampleText().subspan(1)));
}

}  // namespace orvo::test
