/*
 * Decides whether a file in memory is an update image for this board, and hands out its versions,
 * date and flash content if so. VerifyUpdateImage checks the capsule's GUID and size first, then
 * the layout and model, and last the signature through IsSigned. Each failed check goes through
 * Refuse, which logs the reason and yields nothing.
 */
#include "refboard/flash/update_image.h"

#include <mbedtls/pk.h>
#include <mbedtls/sha256.h>

#include "embedded/UpdatePublicKey.h"
#include "platform/protocols/update_capsule.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/hob.h"

namespace orvo::refboard {
namespace {

constexpr size_t kHeaderSize = 4096;

// The header starts with this, and ends with the signature of all the file's other bytes.
struct ImageHeader {
  // The capsule header takes 28 bytes, so with the fields below it the struct comes to 28 + 2 + 2
  // + 32 + 4 + 4 + 12 = 84. The assertion after it catches padding or a resized field, which would
  // shift what is read from the file.
  EFI_CAPSULE_HEADER capsule;
  uint16_t content_offset;
  uint16_t reserved;
  std::array<uint8_t, 32> model;
  std::array<uint8_t, 4> version_high;
  std::array<uint8_t, 4> version_low;
  std::array<uint8_t, 12> date;
};
static_assert(sizeof(ImageHeader) == 84);

constexpr size_t kSignatureSize = 256;

using Digest = std::array<uint8_t, 32>;

// Hashes two pieces as if they were joined, so the signature between them can be left out without
// copying the file. The context is freed whether or not a step failed, and a failure gives nothing
// instead of a half-made digest.
std::optional<Digest> Sha256(ByteView first, ByteView second) {
  Digest digest;
  mbedtls_sha256_context hash;
  mbedtls_sha256_init(&hash);
  const bool done = mbedtls_sha256_starts_ret(&hash, /*is224=*/0) == 0 &&
                    mbedtls_sha256_update_ret(&hash, first.data(), first.size()) == 0 &&
                    mbedtls_sha256_update_ret(&hash, second.data(), second.size()) == 0 &&
                    mbedtls_sha256_finish_ret(&hash, digest.data()) == 0;
  mbedtls_sha256_free(&hash);
  return done ? std::optional(digest) : std::nullopt;
}

bool IsSigned(ByteView file) {
  ByteReader in(file);
  // The signature fills the last 256 bytes of the 4096-byte header. The hash thus covers bytes 0
  // to 3839 and everything from 4096 on.
  const ByteView fields = in.Take(kHeaderSize - kSignatureSize);
  const ByteView signature = in.Take(kSignatureSize);
  const std::optional<Digest> digest = Sha256(fields, in.Rest());

  const ByteView key_file = embedded::UpdatePublicKey();
  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  // The digest is tested first because the verify call dereferences it.
  const bool valid = digest &&
                     mbedtls_pk_parse_public_key(&key, key_file.data(), key_file.size()) == 0 &&
                     mbedtls_pk_verify(&key, MBEDTLS_MD_SHA256, digest->data(), digest->size(),
                                       signature.data(), signature.size()) == 0;
  mbedtls_pk_free(&key);
  return valid;
}

// Returning nullopt_t lets a caller log and return in one statement.
std::nullopt_t Refuse(const char* reason) {
  DebugPrint("flash: refused: %a\n", reason);
  return std::nullopt;
}

}  // namespace

std::optional<UpdateImage> VerifyUpdateImage(const void* file) {
  const auto* const bytes = static_cast<const uint8_t*>(file);
  // Only the capsule header is read here, as the file's length is not known until its size field
  // has been checked.
  const auto capsule = ByteReader({bytes, sizeof(EFI_CAPSULE_HEADER)}).Read<EFI_CAPSULE_HEADER>();
  if (capsule.CapsuleGuid != FW_CAPSULE_HEADER_GUID) return Refuse("no header");
  // The size must be exactly 4096 + 16777216 = 16781312 bytes. That makes the content returned
  // below exactly kFlashSize long.
  if (capsule.CapsuleImageSize != kHeaderSize + kFlashSize) return Refuse("wrong size");

  const ByteView whole(bytes, capsule.CapsuleImageSize);
  const auto header = ByteReader(whole).Read<ImageHeader>();
  if (header.content_offset != kHeaderSize) return Refuse("wrong size");
  if (TextInField<char>(header.model) != kBoardModel) return Refuse("another board");
  if (!IsSigned(whole)) return Refuse("bad signature");
  // The strings come from the signed part of the header. The content is a view into the caller's
  // file, so that memory must outlive the result.
  return UpdateImage{TextInField<char>(header.version_high), TextInField<char>(header.version_low),
                     TextInField<char>(header.date), whole.subspan(kHeaderSize)};
}

}  // namespace orvo::refboard
