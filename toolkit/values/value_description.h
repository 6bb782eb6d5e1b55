// The limits or the choices of a control's value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvo {

// The values are the display bits of a numeric question's flags.
enum class NumberDisplayFormat : uint8_t {
  kSignedDecimal = 0x00,
  kUnsignedDecimal = 0x10,
  kHexadecimal = 0x20,
};

// Says which description a value has.
enum class ValueStorageKind : uint32_t {
  kNone = 0,
  kLengthLimits = 201,
  kOptionList,
  kOptionEntry,
  kInt8Range,
  kInt16Range,
  kInt32Range,
  kInt64Range,
  kUInt8Range,
  kUInt16Range,
  kUInt32Range,
  kUInt64Range,
};

// In characters.
struct LengthLimits {
  uint16_t minimum = 0;
  uint16_t maximum = 0;

  friend constexpr bool operator==(LengthLimits, LengthLimits) = default;
};

struct OptionEntry {
  std::u16string text;

  friend bool operator==(const OptionEntry&, const OptionEntry&) = default;
};

struct OptionList {
  std::vector<OptionEntry> entries;
  std::optional<std::u16string> text;  // Shown by a combo box in place of the chosen option's.

  friend bool operator==(const OptionList&, const OptionList&) = default;
};

// The limits are widened as by `ReadIntegerValue`: those of a signed value carry their sign.
struct NumberRange {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  NumberDisplayFormat format = NumberDisplayFormat::kSignedDecimal;

  friend constexpr bool operator==(const NumberRange&, const NumberRange&) = default;
};

using ValueDescription = std::variant<std::monostate, LengthLimits, OptionList, NumberRange>;

}  // namespace orvo
