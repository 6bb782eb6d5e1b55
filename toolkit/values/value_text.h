// Values as text for the screen, and typed text as values.
#pragma once

#include "toolkit/values/display_value.h"
#include "toolkit/values/value_description.h"

namespace orvo {

// Nothing when the kind has no text, or the value is not of the kind's sort.
std::optional<std::u16string> ValueToText(
    const DisplayValue& value, ValueKind kind,
    NumberDisplayFormat format = NumberDisplayFormat::kSignedDecimal);

std::optional<std::u16string> IntegerValueToText(const DisplayValue& value, ValueKind kind,
                                                 NumberDisplayFormat format);

// The short form has no seconds.
std::u16string TimeValueToText(const EFI_TIME& time, bool short_form);

std::u16string Int64ToDecimalText(int64_t number);

// A decimal number is read as far as it goes, and is 0 without digits. A number comes back with
// all its 64 bits, so that the caller can tell when it is too large for the kind.
DisplayValue TextToValue(std::u16string_view text, ValueKind kind, NumberDisplayFormat format);

// Nothing when a character is no hexadecimal digit. Only the last sixteen digits count.
std::optional<uint64_t> HexTextToValue(std::u16string_view text);

// The length of the number's text, but 0 for the number 0.
uint16_t CountValueDigits(const DisplayValue& value, NumberDisplayFormat format, ValueKind kind);

}  // namespace orvo
