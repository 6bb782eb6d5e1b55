#include "refboard/variables/write_trace.h"

#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/variable.h"
#include "refboard/replacement.h"

namespace orvo::refboard {
namespace {

ModuleState<Replacement<decltype(EFI_RUNTIME_SERVICES::SetVariable)>> g_set;

EFI_STATUS EFIAPI SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                              size_t size, const void* data) {
  // A deletion need not give the attributes.
  uint32_t actual = attributes;
  if (name != nullptr && vendor != nullptr) ReadVariableAlloc({name, *vendor}, &actual);
  if (actual & EFI_VARIABLE_NON_VOLATILE) DebugPrint("flash write: %s\n", name);
  return g_set->original()(name, vendor, attributes, size, data);
}

}  // namespace

EFI_STATUS StartWriteTrace() {
  return g_set->Replace(Runtime().SetVariable, SetVariable, &Runtime().Hdr);
}

}  // namespace orvo::refboard
