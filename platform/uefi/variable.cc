#include "platform/uefi/variable.h"

namespace orvo {
namespace {

bool AlreadyHolds(const VariableName& variable, uint32_t attributes, ByteView value) {
  uint32_t stored_attributes = 0;
  Buffer stored = ReadVariableAlloc(variable, &stored_attributes);
  const bool same = stored_attributes == attributes && SameBytes(stored.view(), value);
  WipeBytes(stored.bytes());
  return same;
}

// The operating system can store a variable under any name that is free. The store then refuses
// the firmware's own of that name, if that is volatile or hidden from the operating system.
bool RemoveNamesake(const VariableName& variable, uint32_t own_attributes) {
  if ((own_attributes & kStoredRuntime) == kStoredRuntime) return false;
  uint32_t attributes = 0;
  WipeBytes(ReadVariableAlloc(variable, &attributes).bytes());
  return attributes == kStoredRuntime && !Failed(DeleteVariable(variable));
}

}  // namespace

Buffer ReadVariableAlloc(const VariableName& variable, uint32_t* attributes) {
  uint32_t found_attributes = 0;
  size_t size = 0;
  const auto get = [&](void* data) {
    return Runtime().GetVariable(variable.name, &variable.vendor, &found_attributes, &size, data);
  };
  if (get(nullptr) != EFI_BUFFER_TOO_SMALL) return {};
  Buffer value = Buffer::Allocate(size + 1);
  if (!value || Failed(get(value.data()))) return {};
  value.Truncate(size);
  if (attributes != nullptr) *attributes = found_attributes;
  return value;
}

EFI_STATUS WriteVariable(const VariableName& variable, uint32_t attributes, ByteView value) {
  if (value.empty()) return DeleteVariable(variable);
  if ((attributes & EFI_VARIABLE_NON_VOLATILE) && AlreadyHolds(variable, attributes, value)) {
    return EFI_SUCCESS;
  }
  const auto set = [&] {
    return Runtime().SetVariable(variable.name, &variable.vendor, attributes, value.size(),
                                 value.data());
  };
  const EFI_STATUS status = set();
  return status == EFI_INVALID_PARAMETER && RemoveNamesake(variable, attributes) ? set() : status;
}

bool MayHoldVariable(const VariableName& variable) {
  size_t size = 0;
  return Runtime().GetVariable(variable.name, &variable.vendor, nullptr, &size, nullptr) !=
         EFI_NOT_FOUND;
}

EFI_STATUS DeleteVariable(const VariableName& variable) {
  if (!MayHoldVariable(variable)) return EFI_SUCCESS;
  return Runtime().SetVariable(variable.name, &variable.vendor, 0, 0, nullptr);
}

std::vector<ListedVariable> ListVariables() {
  constexpr size_t kUsualNameSize = 40 * sizeof(char16_t);
  std::vector<ListedVariable> variables;
  // The store tells the size of a longer name, so the block grows as a Buffer, which the pool may
  // refuse. It holds the last name, from which the store goes on.
  Buffer name = Buffer::Allocate(kUsualNameSize);
  EFI_GUID vendor;
  while (name) {
    size_t size = name.size();
    const EFI_STATUS status =
        Runtime().GetNextVariableName(&size, reinterpret_cast<char16_t*>(name.data()), &vendor);
    if (status == EFI_BUFFER_TOO_SMALL && size > name.size()) {
      if (!ReallocCopy(name, size + sizeof(char16_t))) break;
    } else if (Failed(status)) {
      break;
    } else {
      variables.push_back({TextInField<char16_t>(name.view()), vendor});
    }
  }
  return variables;
}

}  // namespace orvo
