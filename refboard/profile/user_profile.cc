#include "refboard/profile/user_profile.h"

#include "platform/protocols/board_registers.h"
#include "platform/protocols/hardware_access.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/protocol.h"
#include "refboard/forms/board.forms.h"
#include "refboard/forms/publication.h"
#include "refboard/profile/profile_file.h"
#include "refboard/variables/board_vendor.h"

namespace orvo::refboard {
namespace {

namespace offset = board_forms::offset;
namespace variable = board_forms::variable;

// To be raised when kSettings changes, or a field of those variables moves or changes its meaning.
constexpr uint32_t kSettingsVersion = 1;

struct SettingsRange {
  uint16_t variable;
  size_t start = 0;
  size_t end = SIZE_MAX;
};

// Left out are the passwords, and what belongs to one machine: its TPM, boot options and asset tag.
constexpr SettingsRange kSettings[] = {
    {variable::kSetup, 0, offset::kSetupTpmHardware},
    {variable::kSetup, offset::kSetupSataMode},
    {variable::kPasswords, offset::kPasswordsLogoMode},
    {variable::kPromptTimeout},
    {variable::kFans},
    {variable::kSecureBootSetup},
    {variable::kTuning},
    {variable::kLighting},
    {variable::kNetwork},
    {variable::kProcessor},
    {variable::kMonitor},
    {variable::kUsb},
    {variable::kPower},
    {variable::kPci},
    {variable::kOnboard},
    {variable::kTimings},
    {variable::kVoltages},
    {variable::kStorage},
    {variable::kChipset},
    {variable::kBoot},
};

// The profile that was last handed out.
ModuleState<std::vector<uint8_t>> g_saved;

// The family bits of the processor's signature, in the leaf where the board's register bus has it.
uint32_t ProcessorFamily() {
  constexpr uint32_t kFamilyBits = 0x0FF00F00;
  CpuidResult result;
  if (auto* bus = LocateProtocol<HardwareAccessProtocol>()) {
    bus->Cpuid(bus, kExtendedSignatureLeaf, 0, &result);
  }
  return result.eax & kFamilyBits;
}

MutableBytes CachedSettings(const SetupServicesProtocol& setup, const SettingsRange& range) {
  const auto& named = board_forms::kVariables[range.variable];
  uint8_t* bytes = nullptr;
  size_t size = 0;
  if (Failed(setup.FindVariableBuffer(named.name, &named.guid, &bytes, &size))) return {};
  size = std::min(size, range.end);
  return range.start < size ? MutableBytes(bytes, size).subspan(range.start) : MutableBytes();
}

std::vector<uint8_t> GatherSettings(const SetupServicesProtocol& setup) {
  ByteWriter settings;
  for (const SettingsRange& range : kSettings) settings.Append(CachedSettings(setup, range));
  return settings.Take();
}

void ScatterSettings(const SetupServicesProtocol& setup, ByteView settings) {
  ByteReader in(settings);
  for (const SettingsRange& range : kSettings) {
    const MutableBytes cached = CachedSettings(setup, range);
    CopyBytes(cached, in.Take(cached.size()));
  }
}

ProfileVerdict EFIAPI TransferProfile(ProfileTransfer transfer, size_t* size, uint8_t** buffer) {
  const SetupServicesProtocol& setup = *LocateProtocol<SetupServicesProtocol>();
  const std::vector<uint8_t> settings = GatherSettings(setup);
  const ProfileOrigin machine{kBoardVendor, ProcessorFamily(), kSettingsVersion,
                              static_cast<uint32_t>(settings.size())};
  if (transfer == ProfileTransfer::kSave) {
    *g_saved = BuildProfileFile(machine, settings);
    *buffer = g_saved->data();
    *size = g_saved->size();
    return ProfileVerdict::kLoaded;
  }
  const ParsedProfile profile = ParseProfileFile({*buffer, *size}, machine);
  if (profile.verdict == ProfileVerdict::kLoaded) ScatterSettings(setup, profile.settings);
  return profile.verdict;
}

EFI_STATUS OnUserProfileChosen(EFI_BROWSER_ACTION action) {
  const auto* setup = LocateProtocol<SetupServicesProtocol>();
  if (action != EFI_BROWSER_ACTION_CHANGING || setup == nullptr) return EFI_UNSUPPORTED;
  return setup->LaunchUserProfilePage(TransferProfile);
}

}  // namespace

EFI_STATUS StartUserProfile() {
  HandleQuestion(board_forms::question::kUserProfile, OnUserProfileChosen);
  return EFI_SUCCESS;
}

}  // namespace orvo::refboard
