#include "tests/support/fake_variables.h"

#include <algorithm>

#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

auto Named(const VariableName& variable) {
  return [variable](const StoredVariable& stored) { return stored.Is(variable); };
}

bool SurvivesReset(const StoredVariable& stored) {
  return stored.attributes & EFI_VARIABLE_NON_VOLATILE;
}

EFI_STATUS EFIAPI QueryVariableInfo(uint32_t /*attributes*/, uint64_t* store_size,
                                    uint64_t* remaining_size, uint64_t* largest_variable) {
  *store_size = *remaining_size = UINT32_MAX;
  *largest_variable = Firmware().variables.size_limit;
  return EFI_SUCCESS;
}

}  // namespace

FakeVariables::FakeVariables() {
  EFI_RUNTIME_SERVICES& runtime = Firmware().runtime;
  runtime.GetVariable = Serve<&FakeVariables::GetVariable, Service::kGetVariable>::Call;
  runtime.GetNextVariableName =
      Serve<&FakeVariables::GetNextVariableName, Service::kGetNextVariableName>::Call;
  runtime.SetVariable = Serve<&FakeVariables::SetVariable, Service::kSetVariable>::Call;
  runtime.QueryVariableInfo = QueryVariableInfo;
}

void FakeVariables::Set(const VariableName& variable, uint32_t attributes, ByteView value) {
  if (value.empty()) return Remove(variable);
  StoredVariable fresh{variable.name, variable.vendor, attributes, ToBytes(value)};
  const auto stored = std::find_if(stored_.begin(), stored_.end(), Named(variable));
  (stored != stored_.end() ? *stored : stored_.emplace_back()) = std::move(fresh);
}

void FakeVariables::Remove(const VariableName& variable) {
  std::erase_if(stored_, Named(variable));
}

void FakeVariables::Protect(const VariableName& variable) {
  protected_.push_back({variable.name, variable.vendor});
}

void FakeVariables::Break(const VariableName& variable) {
  broken_.push_back({variable.name, variable.vendor});
}

Bytes FakeVariables::Value(const VariableName& variable) const {
  const StoredVariable* stored = Find(variable);
  return stored != nullptr ? stored->value : Bytes();
}

uint32_t FakeVariables::Attributes(const VariableName& variable) const {
  const StoredVariable* stored = Find(variable);
  return stored != nullptr ? stored->attributes : 0;
}

size_t FakeVariables::WritesTo(const VariableName& variable) const {
  return std::count_if(writes_.begin(), writes_.end(), Named(variable));
}

size_t FakeVariables::non_volatile_writes() const {
  return std::count_if(writes_.begin(), writes_.end(), SurvivesReset);
}

void FakeVariables::DropVolatile() { std::erase_if(stored_, std::not_fn(SurvivesReset)); }

const StoredVariable* FakeVariables::Find(const VariableName& variable) const {
  const auto stored = std::find_if(stored_.begin(), stored_.end(), Named(variable));
  return stored != stored_.end() ? &*stored : nullptr;
}

EFI_STATUS FakeVariables::GetVariable(const char16_t* name, const EFI_GUID* vendor,
                                      uint32_t* attributes, size_t* size, void* data) {
  if (name == nullptr || vendor == nullptr) return EFI_INVALID_PARAMETER;
  const StoredVariable* stored = Find({name, *vendor});
  if (stored == nullptr) return EFI_NOT_FOUND;
  if (attributes != nullptr) *attributes = stored->attributes;
  const bool broken = std::ranges::any_of(broken_, Named({name, *vendor}));
  if (broken && size != nullptr && *size >= stored->value.size()) return EFI_DEVICE_ERROR;
  return ReturnBytes(stored->value, size, data);
}

EFI_STATUS FakeVariables::GetNextVariableName(size_t* name_size, char16_t* name, EFI_GUID* vendor) {
  if (name == nullptr || vendor == nullptr) return EFI_INVALID_PARAMETER;
  auto next = stored_.begin();
  if (name[0] != 0) {
    next = std::find_if(stored_.begin(), stored_.end(), Named({name, *vendor}));
    if (next == stored_.end()) return EFI_INVALID_PARAMETER;
    ++next;
  }
  if (next == stored_.end()) return EFI_NOT_FOUND;
  const EFI_STATUS status = ReturnBytes(TerminatedBytes(next->name), name_size, name);
  if (!Failed(status)) *vendor = next->vendor;
  return status;
}

EFI_STATUS FakeVariables::SetVariable(const char16_t* name, const EFI_GUID* vendor,
                                      uint32_t attributes, size_t size, const void* data) {
  if (name == nullptr || name[0] == 0 || vendor == nullptr || (size != 0 && data == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  const VariableName variable{name, *vendor};
  if (std::any_of(protected_.begin(), protected_.end(), Named(variable))) {
    return EFI_WRITE_PROTECTED;
  }
  const StoredVariable* stored = Find(variable);
  if (attributes != 0) {
    const bool changes_attributes = stored != nullptr && stored->attributes != attributes;
    if (changes_attributes || !(attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS) ||
        size > size_limit) {
      return EFI_INVALID_PARAMETER;
    }
  }
  const ByteView value(static_cast<const uint8_t*>(data), attributes != 0 ? size : 0);
  if (value.empty() && stored == nullptr) return EFI_NOT_FOUND;
  writes_.push_back({name, *vendor, stored ? stored->attributes : attributes, ToBytes(value)});
  Set(variable, attributes, value);
  return EFI_SUCCESS;
}

}  // namespace orvo::test
