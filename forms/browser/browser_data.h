// Lets a driver read and change the cached copy of a variable while the engine is calling it.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

// The Form Browser 2 member. Its text is a configuration without the header. A write is applied
// block by block, and not at all when a block lies outside the variable.
EFI_STATUS BrowserCallback(size_t* size, char16_t* results, bool retrieve, const EFI_GUID* vendor,
                           const char16_t* name);

// For board code: replaces the cached copy by way of BrowserCallback, and so works only while a
// DriverCall lives.
EFI_STATUS WriteBrowserVarstore(const VariableName& variable, ByteView value);

}  // namespace orvo
