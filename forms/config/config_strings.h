// The configuration strings in which values travel between the engine and the drivers that own
// them:
//
//   GUID=...&NAME=...&PATH=...&OFFSET=10&WIDTH=2&VALUE=1234
//
// A header, then blocks of a buffer or the elements of a name/value store. A request has no values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/setup_data/records.h"
#include "platform/uefi/device_path.h"

namespace orvo {

std::u16string BuildConfigHeader(const VariableRecord& variable, DevicePathView driver);

// "&OFFSET=...&WIDTH=...", and with bytes "&VALUE=..." too.
void AppendConfigBlock(std::u16string& text, size_t offset, size_t width);
void AppendConfigBlock(std::u16string& text, size_t offset, ByteView value);

// EFI_NOT_FOUND unless it has a header and, for a buffer, a block with a value.
EFI_STATUS CheckConfigResponse(std::u16string_view results, bool name_value);

struct ConfigBlock {
  size_t offset = 0;
  size_t width = 0;
  std::u16string_view value;  // Hexadecimal digits.
};

// The blocks up to the header of the next configuration, if any. Nothing when one is malformed.
std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(std::u16string_view text);

// What follows "name=" in the first field of that name.
std::optional<std::u16string_view> FindConfigField(std::u16string_view text,
                                                   std::u16string_view name);

// Each fills the bytes: digits that do not fit are dropped, and what is left over is zero. The
// first reads a number. The second reads an element, which is a text if it is wider than eight
// bytes.
void ConfigHexToBuffer(std::u16string_view digits, MutableBytes buffer);
void ConfigHexToValue(std::u16string_view digits, MutableBytes value);

// Turns a response into the request that it answers.
std::u16string StripConfigValues(std::u16string_view text);

}  // namespace orvo
