// Reading, writing and listing the firmware's variables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/pool.h"

namespace orvo {

// The four sets of attributes in use: whether a value survives a reset, and whether the operating
// system sees it.
inline constexpr uint32_t kVolatileBootOnly = EFI_VARIABLE_BOOTSERVICE_ACCESS;
inline constexpr uint32_t kVolatileRuntime = kVolatileBootOnly | EFI_VARIABLE_RUNTIME_ACCESS;
inline constexpr uint32_t kStoredBootOnly = kVolatileBootOnly | EFI_VARIABLE_NON_VOLATILE;
inline constexpr uint32_t kStoredRuntime = kVolatileRuntime | EFI_VARIABLE_NON_VOLATILE;

// Borrows the name.
struct VariableName {
  const char16_t* name;
  EFI_GUID vendor;
};

// The whole value, followed in its block by one zero byte. It is empty when the variable is absent
// or cannot be read; `attributes` is then left alone.
Buffer ReadVariableAlloc(const VariableName& variable, uint32_t* attributes = nullptr);

// Whether the store may hold the variable, without reading it. Only its word that it does not
// counts as no: a store that fails to answer may hold one that must not be made anew.
bool MayHoldVariable(const VariableName& variable);

// The start of the value as a T; nothing when the variable is absent or shorter.
template <Plain T>
std::optional<T> ReadVariable(const VariableName& variable, uint32_t* attributes = nullptr) {
  const Buffer value = ReadVariableAlloc(variable, attributes);
  if (value.size() < sizeof(T)) return std::nullopt;
  return ByteReader(value.view()).Read<T>();
}

// An empty value deletes the variable. A non-volatile one that already holds these bytes is left
// alone, because flash is slow to write and wears.
EFI_STATUS WriteVariable(const VariableName& variable, uint32_t attributes, ByteView value);

// Deleting what is not there succeeds.
EFI_STATUS DeleteVariable(const VariableName& variable);

struct ListedVariable {
  std::u16string name;
  EFI_GUID vendor;
};

// The names of all variables, in the store's order.
std::vector<ListedVariable> ListVariables();

}  // namespace orvo
