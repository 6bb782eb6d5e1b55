#include "refboard/variables/inspection.h"

#include "platform/runtime/debug.h"
#include "platform/uefi/variable.h"
#include "refboard/outside/commands.h"

namespace orvo::refboard {
namespace {

void LogVariable(const VariableName& variable) {
  uint32_t attributes = 0;
  const Buffer value = ReadVariableAlloc(variable, &attributes);
  if (!value) return;
  DebugPrint("variable: %g %x ", variable.vendor, attributes);
  for (const uint8_t byte : value.view()) DebugPrint("%02x", byte);
  DebugPrint("\n");
}

bool ShowVariables(std::span<const std::string_view> arguments) {
  if (arguments.size() != 1) return false;
  const std::u16string name(arguments[0].begin(), arguments[0].end());
  for (const ListedVariable& listed : ListVariables()) {
    if (listed.name == name) LogVariable({name.c_str(), listed.vendor});
  }
  return true;
}

}  // namespace

EFI_STATUS StartVariableInspection() {
  AddCommand("variable", ShowVariables);
  return EFI_SUCCESS;
}

}  // namespace orvo::refboard
