#include "board/services/board_service.h"

#include "board/fans/fan_control.h"
#include "board/services/setup_services.h"
#include "platform/protocols/boot_manager.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct BoardFeatures {
  MemoryProfileProtocol* memory_profile = nullptr;
  Event changes_discarded;
};

ModuleState<BoardFeatures> g_features;

// The settings that a discard brings back were not changed by hand.
void EFIAPI OnChangesDiscarded(EFI_EVENT, void*) { SnapshotPerformanceMode(); }

}  // namespace

void InitBoardFeatures() {
  if (LocateSetupServices() == nullptr) return;
  LocateProtocol(g_features->memory_profile);
  g_features->changes_discarded.WatchProtocol(CHANGES_DISCARDED_GUID, OnChangesDiscarded, nullptr);
  LoadFanConfig();
  BuildStoragePortItems();
}

MemoryProfileProtocol* MemoryProfile() { return g_features->memory_profile; }

bool IsTabScrollResetEnabled() {
  const auto* setup = FindVariableBuffer<SetupVariable>(kSetupVariable);
  return setup != nullptr && setup->keep_tab_scroll == 0;
}

}  // namespace orvo
