#include "board/hooks/setup_handlers.h"

#include "board/information/processor.h"
#include "board/services/setup_services.h"
#include "core/hardware.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/board_notices.h"
#include "platform/protocols/board_registers.h"
#include "platform/protocols/boot_manager.h"
#include "platform/protocols/default_orders.h"
#include "platform/protocols/security_state.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct SetupEntry {
  Buffer processor_settings;
  CsmMode csm_state = CsmMode::kEnabled;
  bool csm_is_forced = false;
  Event first_save;
};

ModuleState<SetupEntry> g_entry;

void LoadCpuSetupVariable(ProcessorSignature signature) {
  if (DesktopProcessorSignature() != signature) return;
  for (VariableIndex index = 0; const VariableRecord* record = GetVariableByIndex(index); ++index) {
    if (record->vendor != CPU_SETUP_GUID) continue;
    g_entry->processor_settings = CopyCachedVariable(index);
    DebugPrint("Processor settings: %d bytes\n", g_entry->processor_settings.size());
    return;
  }
}

void ChooseCsmAutomatically(SetupVariable& setup) {
  const auto* secure_boot = FindVariableBuffer<uint8_t>(kSecureBootSetup);
  const bool must_be_off = secure_boot != nullptr && *secure_boot == 1 && !g_entry->csm_is_forced;
  setup.csm_state = must_be_off ? CsmMode::kDisabled : CsmMode::kEnabled;
  setup.csm_boot_devices = CsmBootDevices::kUefiAndLegacy;
  setup.csm_network = OptionRomPolicy::kLegacy;
  setup.csm_storage = OptionRomPolicy::kLegacy;
  setup.csm_video = OptionRomPolicy::kLegacyVideo;
  setup.csm_other_devices = OptionRomPolicy::kLegacy;
}

void EFIAPI SyncNetworkAndSecureBootSetup(EFI_EVENT, void*) {
  g_entry->first_save.Close();
  auto* setup = FindVariableBuffer<SetupVariable>(kSetupVariable);
  if (setup == nullptr) return;
  if (setup->csm_request == CsmMode::kAuto) {
    ChooseCsmAutomatically(*setup);
  } else {
    setup->csm_state = setup->csm_request;
  }
  // Default orders that were made without the legacy devices would leave them out.
  if (g_entry->csm_state == CsmMode::kDisabled && setup->csm_state == CsmMode::kEnabled) {
    DeleteVariable(kDefaultBootOrder);
    DeleteVariable(kDefaultLegacyDevOrder);
  }
}

}  // namespace

void NotifyOsBootManagerProtocol() {
  if (const auto* policy = LocateProtocol<OsBootManagerPolicyProtocol>()) policy->SetupEntered();
}

void LoadCpuSetupVariableModel00h() {
  LoadCpuSetupVariable(ProcessorSignature::kFamily17hModel00h);
}

void LoadCpuSetupVariableModel10h() {
  LoadCpuSetupVariable(ProcessorSignature::kFamily17hModel10h);
}

void RegisterCsmSetupSync() {
  DeleteVariable(kVgaNotFoundFlag);
  const auto stored = ReadVariable<SetupVariable>(kSetupVariable);
  g_entry->csm_state = stored ? stored->csm_state : CsmMode::kEnabled;
  g_entry->csm_is_forced = ReadVariable<uint8_t>(kForceCsmEnable).has_value();
  g_entry->first_save.WatchProtocol(SAVE_STARTED_GUID, SyncNetworkAndSecureBootSetup, nullptr);
}

void IncrementSetupUpdateCount() {
  const uint32_t count = ReadVariable<uint32_t>(kSetupUpdateCount).value_or(0) + 1;
  WriteVariable(kSetupUpdateCount, kStoredRuntime, BytesOf(count));
}

void ClearCmosFlagOnReset() {
  WritePort(kExtendedCmosIndexPort, kCmosBoardFlags);
  WritePort(kExtendedCmosDataPort, ReadPort(kExtendedCmosDataPort) & ~kCmosFlagClearedOnReset);
}

}  // namespace orvo
