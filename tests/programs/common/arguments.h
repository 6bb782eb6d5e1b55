// What the test gave a program to work on.
#pragma once

#include <string>

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"

namespace orvo::test {

// The image's load options, as a text.
inline std::u16string ProgramArguments() {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle());
  const ByteView options(static_cast<const uint8_t*>(image->LoadOptions), image->LoadOptionsSize);
  return ByteReader(options).Utf16Z();
}

}  // namespace orvo::test
