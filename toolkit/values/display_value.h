// The value that a control shows, and the kinds that say how it is to be read.
#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/uefi/bytes.h"
#include "platform/uefi/types.h"

namespace orvo {

enum class ValueKind : uint32_t {
  kNone = 0,
  kUInt8 = 101,
  kUInt16,
  kUInt32,
  kUInt64,
  kString,
  kOptionString,  // An option's text; to a list or a combo box, the option's index.
  kBoolean,
  kDate,
  kTime,
  kInt8,
  kInt16,
  kInt32,
  kInt64,
  kPassword,
  kDisplayString,
  kShortTime,
};

constexpr bool IsSignedKind(ValueKind kind) {
  return kind >= ValueKind::kInt8 && kind <= ValueKind::kInt64;
}

constexpr bool IsNumberKind(ValueKind kind) {
  return IsSignedKind(kind) || (kind >= ValueKind::kUInt8 && kind <= ValueKind::kUInt64);
}

constexpr bool IsTextKind(ValueKind kind) {
  return kind == ValueKind::kString || kind == ValueKind::kOptionString ||
         kind == ValueKind::kPassword || kind == ValueKind::kDisplayString;
}

// The ids of a reorder list's rows, from the first to the last.
using RowIds = std::vector<uint16_t>;

struct ProgressValue {
  uint64_t done = 0;
  uint64_t maximum = 0;  // 0 stands for 100.

  friend constexpr bool operator==(ProgressValue, ProgressValue) = default;
};

// Nothing, a number, a text, a time, row ids or progress. A text may be a password, and is wiped.
class DisplayValue {
 public:
  DisplayValue() = default;
  // NOLINTBEGIN(google-explicit-constructor)
  DisplayValue(std::integral auto number) : held_(static_cast<uint64_t>(number)) {}
  DisplayValue(std::u16string_view text) : held_(std::u16string(text)) {}
  DisplayValue(const std::u16string& text) : held_(text) {}
  DisplayValue(const char16_t* text) : held_(std::u16string(text)) {}
  DisplayValue(const EFI_TIME& time) : held_(time) {}
  DisplayValue(RowIds ids) : held_(std::move(ids)) {}
  DisplayValue(ProgressValue progress) : held_(progress) {}
  // NOLINTEND(google-explicit-constructor)
  DisplayValue(const DisplayValue&) = default;
  DisplayValue(DisplayValue&&) = default;
  DisplayValue& operator=(DisplayValue other) noexcept;
  ~DisplayValue() { Wipe(); }

  // A question's stored bytes. A text ends at its first NUL or with the bytes, and a number that
  // is too short is filled up with zeros. An option's index is a number.
  static DisplayValue FromBytes(ByteView bytes, ValueKind kind);

  explicit operator bool() const { return !std::holds_alternative<std::monostate>(held_); }

  // Each gives nothing, or an empty view, when the value is of another sort.
  std::optional<uint64_t> number() const { return As<uint64_t>(); }
  std::optional<std::u16string_view> text() const {
    return As<std::u16string_view, std::u16string>();
  }
  std::optional<EFI_TIME> time() const { return As<EFI_TIME>(); }
  std::optional<ProgressValue> progress() const { return As<ProgressValue>(); }
  std::span<const uint16_t> ids() const {
    return As<std::span<const uint16_t>, RowIds>().value_or(std::span<const uint16_t>());
  }

  bool operator==(const DisplayValue& other) const;

 private:
  template <typename View, typename Held = View>
  std::optional<View> As() const {
    const Held* held = std::get_if<Held>(&held_);
    return held != nullptr ? std::optional<View>(*held) : std::nullopt;
  }

  void Wipe();

  std::variant<std::monostate, uint64_t, std::u16string, EFI_TIME, RowIds, ProgressValue> held_;
};

// The number cut to the kind's width and widened again, with its sign if the kind has one.
// Nothing unless the kind is a number's and the value a number.
std::optional<uint64_t> ReadIntegerValue(const DisplayValue& value, ValueKind kind);

}  // namespace orvo
