#include "board/security/signature_lists.h"

#include "core/strings/config_hex.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/signature_list.h"

namespace orvo {
namespace {

constexpr size_t kLargestStore = 0x20000;
constexpr size_t kOwnerSize = sizeof(EFI_GUID);
constexpr size_t kSmallestListWithDigest =
    sizeof(EFI_SIGNATURE_LIST) + kOwnerSize + sizeof(Sha256Digest);

constexpr EFI_GUID kSignatureTypes[] = {
    EFI_CERT_X509_SHA256_GUID,    EFI_CERT_X509_SHA384_GUID,  EFI_CERT_X509_SHA512_GUID,
    EFI_CERT_SHA256_GUID,         EFI_CERT_X509_GUID,         EFI_CERT_RSA2048_GUID,
    EFI_CERT_RSA2048_SHA256_GUID, EFI_CERT_RSA2048_SHA1_GUID, EFI_CERT_EXTERNAL_MANAGEMENT_GUID,
};

struct SignatureList {
  size_t offset;  // In the store.
  EFI_SIGNATURE_LIST header;
  ByteView signatures;

  ByteView FirstData() const { return signatures.first(header.SignatureSize).subspan(kOwnerSize); }
};

bool IsSound(const EFI_SIGNATURE_LIST& header) {
  const auto* const end = std::end(kSignatureTypes);
  return std::find(std::begin(kSignatureTypes), end, header.SignatureType) != end &&
         header.SignatureHeaderSize == 0 && header.SignatureSize > kOwnerSize &&
         sizeof(header) + header.SignatureSize <= header.SignatureListSize;
}

// Empty for a store that is not valid.
std::vector<SignatureList> ParseSignatureLists(ByteView store) {
  if (store.size() > kLargestStore) return {};
  std::vector<SignatureList> lists;
  for (ByteReader in(store); !in.at_end();) {
    const size_t offset = in.position();
    const auto header = in.Read<EFI_SIGNATURE_LIST>();
    if (!IsSound(header)) return {};
    lists.push_back({offset, header, in.Take(header.SignatureListSize - sizeof(header))});
    if (!in.ok()) return {};
  }
  return lists;
}

bool HoldsKnownCertificate(std::span<const SignatureList> lists,
                           std::span<const std::u16string_view> known) {
  auto* hasher = LocateProtocol<HashProtocol>();
  if (hasher == nullptr) return false;
  for (const SignatureList& list : lists) {
    if (list.header.SignatureListSize < kSmallestListWithDigest) break;
    const EFI_GUID& type = list.header.SignatureType;
    if (type != EFI_CERT_X509_GUID && type != EFI_CERT_RSA2048_GUID) continue;
    const ByteView data = list.FirstData();
    Sha256Digest digest = {};
    const EFI_STATUS status = hasher->Hash(hasher, &EFI_HASH_ALGORITHM_SHA256_GUID, data.data(),
                                           data.size(), digest.data());
    if (Failed(status)) continue;
    if (std::count(known.begin(), known.end(), BufferToConfigHex(digest)) != 0) return true;
  }
  return false;
}

}  // namespace

std::optional<size_t> ValidateSignatureLists(ByteView store) {
  size_t count = 0;
  for (const SignatureList& list : ParseSignatureLists(store)) {
    count += (list.signatures.size() + list.header.SignatureSize - 1) / list.header.SignatureSize;
  }
  if (count == 0) return std::nullopt;
  return count;
}

std::optional<KeyStoreState> ClassifyKeyStore(ByteView store, ByteView factory_default,
                                              std::span<const std::u16string_view> known_digests) {
  if (!ValidateSignatureLists(store)) return std::nullopt;
  const std::vector<SignatureList> lists = ParseSignatureLists(store);
  if (HoldsKnownCertificate(lists, known_digests)) return KeyStoreState::kKnownCertificate;

  const auto starts_default = [&](const SignatureList& list) {
    return SameBytes(Clip(store, list.offset, factory_default.size()), factory_default);
  };
  if (factory_default.empty() || std::none_of(lists.begin(), lists.end(), starts_default)) {
    return KeyStoreState::kPresent;
  }
  return factory_default.size() < store.size() ? KeyStoreState::kDefaultAndMore
                                               : KeyStoreState::kDefault;
}

}  // namespace orvo
