// The limits or the choices of a control's value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/base/ref.h"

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

// The texts of a list's options, each read when it is first wanted: a closed combo box shows only
// the chosen one, and most are never opened. What is read is kept. Texts that may have changed
// since come in a new reading, so two readings are never the same list.
class OptionReading : public RefCounted {
 public:
  size_t size() const { return texts_.size(); }
  const std::u16string& operator[](size_t index);

 protected:
  explicit OptionReading(size_t count) : texts_(count) {}

 private:
  virtual std::u16string Read(size_t index) const = 0;

  std::vector<std::optional<std::u16string>> texts_;
};

struct OptionList {
  std::vector<OptionEntry> entries;
  std::optional<std::u16string> text;  // Shown by a combo box in place of the chosen option's.
  Ref<OptionReading> unread;           // In place of the entries, which are then empty.

  size_t size() const { return unread ? unread->size() : entries.size(); }
  const std::u16string& TextAt(size_t index) const {
    return unread ? (*unread)[index] : entries[index].text;
  }

  friend bool operator==(const OptionList& a, const OptionList& b) {
    return a.entries == b.entries && a.text == b.text && a.unread.get() == b.unread.get();
  }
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

// For those that show every option: a reading's texts are read and become the entries.
void ReadEveryOption(ValueDescription& description);

}  // namespace orvo
