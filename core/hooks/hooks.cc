#include "core/hooks/hooks.h"

#include "core/seams/forms_engine.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

ModuleState<std::span<const HookEntry>> g_table;

}  // namespace

void BindHookTable(std::span<const HookEntry> table) { *g_table = table; }

const HookEntry* internal::FindHookEntry(uint32_t id) {
  for (const HookEntry& entry : *g_table) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

bool HookCheckPostPassword(bool (*fallback)()) {
  const auto handlers = FindHook(HOOK_CHECK_POST_PASSWORD);
  if (!handlers) return fallback != nullptr && fallback();
  bool drew = false;
  for (const auto handler : *handlers) drew |= handler();
  return drew;
}

uint64_t ReturnSuccess(void*) { return EFI_SUCCESS; }

void ForwardLoadDefaults(const VariableCache& defaults, const MessageBoxPrompt* prompt) {
  Forms().LoadDefaults(defaults, prompt);
}

}  // namespace orvo
