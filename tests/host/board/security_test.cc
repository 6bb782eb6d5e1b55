#include "board/security/security_state.h"
#include "board/security/signature_lists.h"
#include "core/engine/engine_state.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/signature_list.h"
#include "platform/uefi/tcg2.h"
#include "refboard/modules/hash_service.h"
#include "refboard/modules/tpm_support.h"
#include "refboard/outside/switches.h"
#include "tests/host/board/board_test.h"

// In place of the virtual machine's device: no switch is set.
orvo::Buffer orvo::refboard::SwitchBytes(std::string_view) { return {}; }

namespace orvo::test {
namespace {

using enum KeyStoreState;

// Filled with the letter up to the size that it claims.
Bytes List(uint32_t size, uint32_t signature_size, const EFI_GUID& type = EFI_CERT_X509_GUID,
           uint8_t letter = 'a', uint32_t header_size = 0) {
  Bytes list = ToBytes(BytesOf(EFI_SIGNATURE_LIST{type, size, header_size, signature_size}));
  list.resize(std::max<size_t>(size, list.size()), letter);
  return list;
}

Bytes Joined(ByteView first, ByteView second) {
  return ByteWriter().Append(first).Append(second).Take();
}

const Bytes kFactoryKey = List(28 + 48, 48);
const Bytes kOwnKey = List(28 + 60, 60, EFI_CERT_RSA2048_GUID, 'b');

using SecurityTest = BoardTest;

TEST(SignatureLists, OnlyWholeListsOfKnownTypesPass) {
  EXPECT_EQ(ValidateSignatureLists(Joined(List(45, 17), List(28 + 100, 48))), 1 + 3);
  const Bytes refused[] = {
      {},
      List(28, 17),
      List(76, 16),
      List(76, 49),
      List(76, UINT32_MAX),
      List(76, 48, SETUP_VARIABLE_GUID),
      List(76, 40, EFI_CERT_X509_GUID, 'a', 8),
      List(0x20001, 48),
      Joined(kFactoryKey, ByteView(kOwnKey).first(kOwnKey.size() - 1)),
      Joined(kFactoryKey, Bytes(3)),
  };
  for (const Bytes& store : refused)
    EXPECT_FALSE(ValidateSignatureLists(store)) << &store - refused;
}

TEST_F(SecurityTest, AStoreIsComparedWithItsDefaultAndTheKnownDigests) {
  EXPECT_EQ(ClassifyKeyStore(kFactoryKey, kFactoryKey, {}), kDefault);
  EXPECT_EQ(ClassifyKeyStore(Joined(kOwnKey, kFactoryKey), kFactoryKey, {}), kDefaultAndMore);
  EXPECT_EQ(ClassifyKeyStore(kFactoryKey, Joined(kFactoryKey, kOwnKey), {}), kPresent);
  EXPECT_EQ(ClassifyKeyStore(kFactoryKey, {}, {}), kPresent);

  // Of 32 times "a".
  const std::u16string_view known[] = {
      u"", u"3ba3f5f43b92602683c19aee62a20342b084dd5971ddd33808d81a328879a547"};
  EXPECT_EQ(ClassifyKeyStore(kFactoryKey, kFactoryKey, known), kDefault);
  refboard::StartHashService();
  EXPECT_EQ(ClassifyKeyStore(Joined(kOwnKey, kFactoryKey), kFactoryKey, known), kKnownCertificate);
  EXPECT_EQ(ClassifyKeyStore(List(76, 48, EFI_CERT_SHA256_GUID), {}, known), kPresent);
  EXPECT_EQ(ClassifyKeyStore(kOwnKey, {}, known), kPresent);
}

TEST_F(SecurityTest, AnInvalidStoreLeavesTheStatesAsTheyWere) {
  firmware.variables.Set({u"PK", EFI_GLOBAL_VARIABLE}, kStoredRuntime, kOwnKey);
  EnterSetup();
  UpdateSecureVarPresent();
  firmware.variables.Set({u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID}, kStoredRuntime, kOwnKey);
  firmware.variables.Set({u"KEK", EFI_GLOBAL_VARIABLE}, kStoredRuntime, List(28, 17));
  UpdateSecureVarPresent();
  EXPECT_EQ(firmware.variables.Value(kSecureVarPresent), (Bytes{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(firmware.variables.Attributes(kSecureVarPresent), kVolatileBootOnly);
}

TEST_F(SecurityTest, TheModeVariablesReachTheFormsAndAreNoChangeToSave) {
  EnterSetup();
  uint8_t value = 0;
  for (const VariableName& variable : kSecureBootModeVariables) {
    firmware.variables.Set(variable, kVolatileRuntime, ++value);
  }
  CallHook(HOOK_CHANGES_DISCARDED);
  value = 0;
  for (const VariableName& variable : kSecureBootModeVariables) {
    EXPECT_EQ(ToBytes(FindVariableBuffer(variable)), Bytes{++value}) << ToUtf8(variable.name);
  }
  EXPECT_FALSE(Engine().ValuesChanged);
}

TEST_F(SecurityTest, TheTpmsBytesGoToTheirPlacesInSetup) {
  EnterSetup();
  CopyTpmStateToSetup();
  EXPECT_FALSE(Engine().ValuesChanged);

  alignas(4) std::array<uint8_t, sizeof(TpmSupportProtocol)> tpm = {};
  for (uint8_t i = 0; i < 24; ++i) tpm[i] = 100 + i;
  tpm[24] = 0x1A;
  firmware.protocols.Provide(TpmSupportProtocol::kGuid, &tpm);
  firmware.variables.Set(kPcrBitmap, kVolatileBootOnly, uint8_t{0x1F});
  Mmio(kTpmAccessRegister) = 0xFF;
  for (const uint8_t is_discrete : {0, 1}) {
    CachedSetup().tpm_discrete = is_discrete;
    CallHook(HOOK_DEFAULTS_LOADED);
    const ByteView setup = BytesOf(CachedSetup());
    EXPECT_EQ(ToBytes(setup.subspan(9, 12)),
              (Bytes{104, 109, 110, 111, 1, 112, 113, 108, 103, is_discrete, 114, 119}));
    EXPECT_EQ(ToBytes(setup.subspan(25, 13)), (Bytes{123, 0, 0, 1, 2, 4, 8, 16, 0, 2, 0, 8, 1}));
  }
}

// The firmware's TPM 2.0 driver, with what it reports of its TPM.
class FakeTcg2 : public FakePart<FakeTcg2> {
 public:
  EFI_TCG2_BOOT_SERVICE_CAPABILITY capability = {};
  EFI_TCG2_EVENT_ALGORITHM_BITMAP active_banks = 0;
  EFI_TCG2_PROTOCOL protocol = {.GetCapability = Serve<&FakeTcg2::GetCapability>::Call,
                                .GetActivePcrBanks = Serve<&FakeTcg2::GetActivePcrBanks>::Call};

 private:
  EFI_STATUS GetCapability(EFI_TCG2_PROTOCOL*, EFI_TCG2_BOOT_SERVICE_CAPABILITY* asked) {
    if (asked->Size != sizeof(*asked)) return EFI_BUFFER_TOO_SMALL;
    *asked = capability;
    return EFI_SUCCESS;
  }
  EFI_STATUS GetActivePcrBanks(EFI_TCG2_PROTOCOL*, EFI_TCG2_EVENT_ALGORITHM_BITMAP* banks) {
    *banks = active_banks;
    return EFI_SUCCESS;
  }
};

constexpr auto kSha1 = EFI_TCG2_BOOT_HASH_ALG_SHA1;
constexpr auto kSha256 = EFI_TCG2_BOOT_HASH_ALG_SHA256;
constexpr auto kSha384 = EFI_TCG2_BOOT_HASH_ALG_SHA384;
// A bank that the pages have no place for.
constexpr EFI_TCG2_EVENT_ALGORITHM_BITMAP kOtherBank = 0x20;

class FirmwareTpmTest : public SecurityTest {
 protected:
  void Install(bool has_tpm, uint32_t supported, uint32_t active) {
    tcg2_.capability = {.Size = sizeof(tcg2_.capability),
                        .HashAlgorithmBitmap = supported,
                        .TPMPresentFlag = has_tpm};
    tcg2_.active_banks = active;
    firmware.protocols.Provide(&tcg2_.protocol);
  }

  // The banks that the Trusted Computing page shows, the active ones and then the supported ones:
  // those that the board stored in `Setup` at its start, which loading the defaults keeps.
  std::pair<Bytes, Bytes> ShownBanks() {
    EXPECT_EQ(refboard::StartTpmSupport(), EFI_SUCCESS);
    const auto stored = firmware.variables.Get<SetupVariable>(kSetupVariable);
    EnterSetup();
    CallHook(HOOK_DEFAULTS_LOADED);
    EXPECT_EQ(ToBytes(BytesOf(stored->active_pcr_banks)),
              ToBytes(BytesOf(CachedSetup().active_pcr_banks)));
    EXPECT_EQ(ToBytes(BytesOf(stored->supported_pcr_banks)),
              ToBytes(BytesOf(CachedSetup().supported_pcr_banks)));
    return {ToBytes(BytesOf(stored->active_pcr_banks)),
            ToBytes(BytesOf(stored->supported_pcr_banks))};
  }

 private:
  FakeTcg2 tcg2_;
};

// The page must show what the TPM measures into, which the owner can change in the TCG2 form.
TEST_F(FirmwareTpmTest, TheBoardReportsTheBanksOfTheTpmThatTheFirmwareFound) {
  Install(true, kSha1 | kSha256 | kSha384 | kOtherBank, kSha1 | kSha384 | kOtherBank);
  EXPECT_EQ(ShownBanks(), std::pair(Bytes{1, 0, 4, 0, 0}, Bytes{1, 2, 4, 0, 0}));
}

// Machines without a TPM keep the simulated one, which their stored settings already show.
TEST_F(FirmwareTpmTest, WithoutAFoundTpmTheBoardSimulatesOne) {
  EXPECT_EQ(ShownBanks(), std::pair(Bytes{0, 2, 0, 0, 0}, Bytes{1, 2, 0, 0, 0}));
  EXPECT_EQ(firmware.variables.WritesTo(kSetupVariable), 0);
}

TEST_F(FirmwareTpmTest, ADriverThatFoundNoTpmLeavesTheSimulatedOne) {
  Install(false, kSha1, kSha1);
  EXPECT_EQ(ShownBanks(), std::pair(Bytes{0, 2, 0, 0, 0}, Bytes{1, 2, 0, 0, 0}));
}

}  // namespace
}  // namespace orvo::test
