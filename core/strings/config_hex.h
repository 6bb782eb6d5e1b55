// The hexadecimal forms in which HII configuration strings carry values, names and GUIDs.
//
// The decoders read the digits at the start of a text, in either case, up to the first other
// character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/bytes.h"

namespace orvo {

std::u16string_view LeadingHexDigits(std::u16string_view text);

// A number, as little-endian bytes: "1234" is 0x34, 0x12.
std::vector<uint8_t> HexStringToBuffer(std::u16string_view text);
std::u16string BufferToHexString(ByteView number);  // Upper case.

// A text, four digits to a character: "0041" is "A". A last partial group is dropped.
std::u16string HexToUnicodeString(std::u16string_view text);
std::u16string UnicodeToConfigHex(std::u16string_view text);  // Lower case.

// Bytes in memory order, lower case: for GUIDs and device paths.
std::u16string BufferToConfigHex(ByteView bytes);

// A question's value, upper case: a number when it has eight bytes or fewer, else a text.
std::u16string ConfigValueToHexString(ByteView value);

}  // namespace orvo
