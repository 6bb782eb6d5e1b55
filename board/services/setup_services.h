// Publishes the setup services protocol, and is the driver's own way to the variables behind it.
#pragma once

#include "platform/protocols/setup_services.h"
#include "platform/uefi/variable.h"

namespace orvo {

// A handler of HOOK_SETUP_ENTERED.
void InstallSetupServicesProtocol();

// Null until setup has been entered.
SetupServicesProtocol* LocateSetupServices();

// A variable in the cache, good until that is next loaded. Empty when it does not exist, and before
// setup has been entered.
MutableBytes FindVariableBuffer(const VariableName& variable);

// The same as a record. Null also when the variable is too short for one.
template <Plain Record>
Record* FindVariableBuffer(const VariableName& variable) {
  static_assert(alignof(Record) == 1);
  const MutableBytes bytes = FindVariableBuffer(variable);
  return bytes.size() >= sizeof(Record) ? reinterpret_cast<Record*>(bytes.data()) : nullptr;
}

}  // namespace orvo
