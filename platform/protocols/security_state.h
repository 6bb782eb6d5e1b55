// What the secure-boot and TPM pages show, and the board's protocols from which it comes.
#pragma once

#include "platform/protocols/setup_variable.h"

namespace orvo {

// Its first byte is 1 when the user wants secure boot.
inline constexpr VariableName kSecureBootSetup{u"SecureBootSetup", MAIN_SETUP_FORMSET_GUID};

enum class KeyStoreState : uint8_t {
  kAbsent,
  kPresent,
  kDefault,
  kDefaultAndMore,
  kKnownCertificate,
};

// Of dbx, dbt, dbr, db, KEK and PK.
using KeyStoreStates = std::array<KeyStoreState, 6>;
inline constexpr VariableName kSecureVarPresent{u"SecureVarPresent", MAIN_SETUP_FORMSET_GUID};

inline constexpr EFI_GUID EFI_HASH_ALGORITHM_SHA256_GUID =
    Guid("51AA59DE-FDF2-4EA3-BC63-875FB7842EE9");
using Sha256Digest = std::array<uint8_t, 32>;

struct HashProtocol {
  static constexpr EFI_GUID kGuid = Guid("5F87BA17-957D-433D-9E15-C0E7C8798899");

  std::array<void*, 2> other;
  EFI_STATUS(EFIAPI* Hash)
  (HashProtocol*, const EFI_GUID* algorithm, const uint8_t* data, size_t size, uint8_t* digest);
};

// Its first byte has a bit for each bank that is active, in the order of PcrBanks.
inline constexpr EFI_GUID PCR_BITMAP_GUID = Guid("70FFF0FF-A543-45B9-8BE3-1BDB90412080");
inline constexpr VariableName kPcrBitmap{u"PCRBitmap", PCR_BITMAP_GUID};

// How `Setup` holds the active banks: each bank's own bit, or 0.
constexpr PcrBanks ActiveBanksOf(uint32_t bitmap) {
  PcrBanks banks = {};
  for (size_t bit = 0; bit < banks.size(); ++bit) banks[bit] = bitmap & 1 << bit;
  return banks;
}

// The same for the supported ones, except that the forms test the last bank for 1.
constexpr PcrBanks SupportedBanksOf(uint32_t bitmap) {
  PcrBanks banks = ActiveBanksOf(bitmap);
  banks.back() = banks.back() != 0;
  return banks;
}

struct TpmSupportProtocol {
  static constexpr EFI_GUID kGuid = Guid("BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7");

  std::array<uint8_t, 3> other_0 = {};
  uint8_t requested = 0;
  uint8_t hardware = 0;
  std::array<uint8_t, 3> other_1 = {};
  uint8_t family = 0;
  uint8_t enabled = 0;
  uint8_t activated = 0;
  uint8_t owned = 0;
  uint8_t operation = 0;
  uint8_t error = 0;
  uint8_t legacy_support = 0;
  std::array<uint8_t, 4> other_2 = {};
  uint8_t interface = 0;
  std::array<uint8_t, 3> other_3 = {};
  uint8_t presence_version = 0;
  uint32_t supported_banks = 0;
};
static_assert(offsetof(TpmSupportProtocol, interface) == 19 && sizeof(TpmSupportProtocol) == 28);

}  // namespace orvo
