#include "board/services/board_service.h"

#include "board/fans/fan_control.h"
#include "board/services/setup_services.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct BoardFeatures {
  MemoryProfileProtocol* memory_profile = nullptr;
};

ModuleState<BoardFeatures> g_features;

}  // namespace

void InitBoardFeatures() {
  if (LocateSetupServices() == nullptr) return;
  LocateProtocol(g_features->memory_profile);
  LoadFanConfig();
  BuildStoragePortItems();
}

MemoryProfileProtocol* MemoryProfile() { return g_features->memory_profile; }

bool IsTabScrollResetEnabled() {
  const auto* setup = FindVariableBuffer<SetupVariable>(kSetupVariable);
  return setup != nullptr && setup->keep_tab_scroll == 0;
}

}  // namespace orvo
