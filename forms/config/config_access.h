// Reads and writes the variables that their drivers keep, through configuration routing.
#pragma once

#include <optional>
#include <string>

#include "core/setup_data/records.h"

namespace orvo {

// Nothing when the variable's driver is gone or has no device path.
std::optional<std::u16string> GetConfigHeader(const VariableRecord& variable);

// EFI_NOT_FOUND for a driver that does not publish the protocol.
EFI_STATUS LocateConfigAccess(EFI_HII_HANDLE handle, EFI_HII_CONFIG_ACCESS_PROTOCOL*& access);

// Fills the bytes with those from the offset on, however much the driver answers. After a failure
// they are as they were.
EFI_STATUS ExtractVariableData(VariableIndex index, size_t offset, MutableBytes value);

// Always the whole variable.
EFI_STATUS RouteVariableData(VariableIndex index, ByteView value);

// Sends the configuration string of an action, if it has one.
EFI_STATUS RouteActionConfig(const ControlRecord& control);

}  // namespace orvo
