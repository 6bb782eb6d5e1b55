// The variable store. What a test does through this class is not logged and cannot fail.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uefi/variable.h"
#include "tests/support/service.h"
#include "tests/support/text.h"

namespace orvo::test {

struct StoredVariable {
  std::u16string name;
  EFI_GUID vendor;
  uint32_t attributes = 0;
  Bytes value;

  bool Is(const VariableName& other) const { return name == other.name && vendor == other.vendor; }
};

class FakeVariables : public FakePart<FakeVariables> {
 public:
  FakeVariables();

  void Set(const VariableName& variable, uint32_t attributes, ByteView value);

  template <Plain T>
  void Set(const VariableName& variable, uint32_t attributes, const T& value) {
    Set(variable, attributes, BytesOf(value));
  }

  void Remove(const VariableName& variable);

  // The driver's writes to it are refused with EFI_WRITE_PROTECTED from now on.
  void Protect(const VariableName& variable);

  // Its value cannot be read from now on, as on a failing store: EFI_DEVICE_ERROR, though its size
  // is still told.
  void Break(const VariableName& variable);

  bool Has(const VariableName& variable) const { return Find(variable) != nullptr; }

  // Empty, and 0, for a variable that is absent.
  Bytes Value(const VariableName& variable) const;
  uint32_t Attributes(const VariableName& variable) const;

  // Nothing unless the variable has exactly the size of a T.
  template <Plain T>
  std::optional<T> Get(const VariableName& variable) const {
    const Bytes value = Value(variable);
    if (value.size() != sizeof(T)) return std::nullopt;
    return ByteReader(value).Read<T>();
  }

  const std::vector<StoredVariable>& all() const { return stored_; }

  // Every SetVariable that took effect. A deletion has no value, and the attributes that it ended.
  const std::vector<StoredVariable>& writes() const { return writes_; }
  size_t WritesTo(const VariableName& variable) const;
  size_t non_volatile_writes() const;
  void ClearWrites() { writes_.clear(); }

  void DropVolatile();

  // What the virtual machine's firmware allows.
  size_t size_limit = 33'732;

 private:
  const StoredVariable* Find(const VariableName& variable) const;

  EFI_STATUS GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes,
                         size_t* size, void* data);
  EFI_STATUS GetNextVariableName(size_t* name_size, char16_t* name, EFI_GUID* vendor);
  EFI_STATUS SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                         size_t size, const void* data);

  std::vector<StoredVariable> stored_;
  std::vector<StoredVariable> protected_;
  std::vector<StoredVariable> broken_;
  std::vector<StoredVariable> writes_;
};

}  // namespace orvo::test
