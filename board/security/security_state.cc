#include "board/security/security_state.h"

#include "board/security/signature_lists.h"
#include "board/services/setup_services.h"
#include "core/engine/engine_state.h"
#include "core/hardware.h"
#include "core/variables/question_values.h"
#include "forms/browser/browser_data.h"
#include "forms/callbacks/driver_call.h"
#include "platform/protocols/board_registers.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/signature_list.h"
#include "resources/settings.h"

namespace orvo {
namespace {

struct KeyStore {
  VariableName variable;
  const char16_t* default_name;
};

constexpr std::array<KeyStore, std::tuple_size_v<KeyStoreStates>> kKeyStores = {{
    {{u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID}, u"dbxDefault"},
    {{u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID}, u"dbtDefault"},
    {{u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID}, u"dbrDefault"},
    {{u"db", EFI_IMAGE_SECURITY_DATABASE_GUID}, u"dbDefault"},
    {{u"KEK", EFI_GLOBAL_VARIABLE}, u"KEKDefault"},
    {{u"PK", EFI_GLOBAL_VARIABLE}, u"PKDefault"},
}};

// A store that exists but cannot be read must not be shown as absent.
std::optional<KeyStoreState> StateOf(const KeyStore& store) {
  const auto& [name, vendor] = store.variable;
  size_t size = 0;
  if (Runtime().GetVariable(name, &vendor, nullptr, &size, nullptr) != EFI_BUFFER_TOO_SMALL) {
    return KeyStoreState::kAbsent;
  }
  return ClassifyKeyStore(ReadVariableAlloc(store.variable).view(),
                          ReadVariableAlloc({store.default_name, EFI_GLOBAL_VARIABLE}).view(),
                          settings::kKnownCertificateDigests);
}

void CopyToBrowser(const VariableName& variable) {
  if (const Buffer value = ReadVariableAlloc(variable)) {
    WriteBrowserVarstore(variable, value.view());
  }
}

void FillTpmFields(SetupVariable& setup, const TpmSupportProtocol& tpm) {
  setup.tpm_interface = tpm.interface;
  setup.tpm_requested = tpm.requested;
  setup.tpm_hardware = tpm.hardware;
  setup.tpm_family = tpm.family;
  setup.tpm_enabled = tpm.enabled;
  setup.tpm_activated = tpm.activated;
  setup.tpm_owned = tpm.owned;
  setup.tpm_operation = tpm.operation;
  setup.tpm_error = tpm.error;
  setup.tpm_legacy_support = tpm.legacy_support;
  setup.tpm_missing = setup.tpm_discrete && ReadMmio<uint8_t>(kTpmAccessRegister) == kNoDevice;
  setup.active_pcr_banks = ActiveBanksOf(ReadVariable<uint8_t>(kPcrBitmap).value_or(0));
  setup.tpm_presence_version = tpm.presence_version;
  setup.supported_pcr_banks = SupportedBanksOf(tpm.supported_banks);
}

}  // namespace

void UpdateSecureVarPresent() {
  KeyStoreStates states = {};
  for (size_t i = 0; i < states.size(); ++i) {
    const std::optional<KeyStoreState> state = StateOf(kKeyStores[i]);
    if (!state) return;
    states[i] = *state;
  }
  WriteVariable(kSecureVarPresent, kVolatileBootOnly, BytesOf(states));
  DeriveSecureBootMode();
}

void DeriveSecureBootMode() {
  // The browser takes values only from inside a callback.
  const DriverCall call({}, DriverCall::kFormCallback);
  // None of this is a setting, so it leaves nothing to save.
  const bool values_changed = Engine().ValuesChanged;
  CopyToBrowser(kSecureVarPresent);
  for (const VariableName& variable : kSecureBootModeVariables) CopyToBrowser(variable);
  Engine().ValuesChanged = values_changed;
}

void CopyTpmStateToSetup() {
  const auto* cached = FindVariableBuffer<SetupVariable>(kSetupVariable);
  const auto* tpm = LocateProtocol<TpmSupportProtocol>();
  if (cached == nullptr || tpm == nullptr) return;
  SetupVariable setup = *cached;
  FillTpmFields(setup, *tpm);
  WriteCachedValue(var::kSetup, 0, BytesOf(setup));
}

}  // namespace orvo
