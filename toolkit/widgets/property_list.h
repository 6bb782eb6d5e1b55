// Lists of typed properties, which give a control its geometry and look. They can be constants:
//
//   constexpr Properties kTitle{At{100, 80}, property::kTextSize(theme::kTitleSize), kHeading};
//
// A table takes single properties, other tables, and anything with a `properties()` that gives one.
// A later property overrides an earlier one. properties.h has their names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/base/geometry.h"

namespace orvo {

using PropertyId = uint16_t;

// In a key, for a property that the family does not have.
inline constexpr PropertyId kNoProperty = 0;

struct PropertyRecord {
  PropertyId id = kNoProperty;
  std::optional<Axis> scaled_along;  // For a length in design units.
  int32_t number = 0;
  const void* address = nullptr;  // Of something that lasts as long as the list.
};

// The name of a property with the type of its value: a number, a flag, an enum or a pointer.
template <typename T>
struct Property {
  PropertyId id = kNoProperty;
  std::optional<Axis> scaled_along = std::nullopt;

  constexpr PropertyRecord operator()(T value) const {
    if constexpr (std::is_pointer_v<T>) {
      return {id, scaled_along, 0, value};
    } else {
      return {id, scaled_along, static_cast<int32_t>(value)};
    }
  }

  T ValueOf(const PropertyRecord& record) const {
    if constexpr (std::is_pointer_v<T>) {
      return static_cast<T>(record.address);
    } else {
      return static_cast<T>(record.number);
    }
  }
};

// Going beyond the capacity does not compile.
template <size_t kCapacity>
class PropertyTable {
 public:
  template <typename... Parts>
  constexpr PropertyTable(const Parts&... parts) {  // NOLINT(google-explicit-constructor)
    (Add(parts), ...);
  }

  constexpr const PropertyRecord* begin() const { return records_.data(); }
  constexpr const PropertyRecord* end() const { return records_.data() + size_; }

  constexpr void Add(const PropertyRecord& record) {
    if (size_ == kCapacity) __builtin_trap();
    records_[size_++] = record;
  }
  template <size_t kOther>
  constexpr void Add(const PropertyTable<kOther>& table) {
    for (const PropertyRecord& record : table) Add(record);
  }
  template <typename Group>
  constexpr auto Add(const Group& group) -> decltype(void(group.properties())) {
    Add(group.properties());
  }

 private:
  std::array<PropertyRecord, kCapacity> records_ = {};
  size_t size_ = 0;
};

using Properties = PropertyTable<48>;

// A view of a table, or of a vector of records. Most properties that a control asks for are absent
// from its list, so the list keeps which ids it may hold and answers for the others at once.
class PropertyList {
 public:
  PropertyList() = default;
  // NOLINTBEGIN(google-explicit-constructor)
  template <size_t kCapacity>
  PropertyList(const PropertyTable<kCapacity>& table)
      : records_(table.begin(), table.end()), held_(HeldIds(records_)) {}
  PropertyList(const std::vector<PropertyRecord>& records)
      : records_(records), held_(HeldIds(records_)) {}
  // NOLINTEND(google-explicit-constructor)

  const PropertyRecord* begin() const { return records_.data(); }
  const PropertyRecord* end() const { return records_.data() + records_.size(); }
  bool empty() const { return records_.empty(); }

  // The last value that the list gives the property.
  template <typename T>
  std::optional<T> Find(const Property<T>& property) const {
    const PropertyRecord* record = FindRecord(property.id);
    return record != nullptr ? std::optional<T>(property.ValueOf(*record)) : std::nullopt;
  }

  // Leaves `setting` as it is when the list does not have the property.
  template <typename T>
  void Read(const Property<T>& property, T& setting) const {
    setting = Find(property).value_or(setting);
  }

 private:
  // A bit for each id modulo its width: a clear bit means the id is absent.
  using IdBits = std::array<uint64_t, 2>;
  static constexpr size_t kBitsPerWord = 64;

  static constexpr std::pair<size_t, uint64_t> BitOf(PropertyId id) {
    const size_t bit = id % (kBitsPerWord * std::tuple_size_v<IdBits>);
    return {bit / kBitsPerWord, uint64_t{1} << (bit % kBitsPerWord)};
  }
  static IdBits HeldIds(std::span<const PropertyRecord> records);

  // Most ids are absent, and are answered without a call.
  const PropertyRecord* FindRecord(PropertyId id) const {
    const auto [word, bit] = BitOf(id);
    return (held_[word] & bit) == 0 ? nullptr : FindHeldRecord(id);
  }
  const PropertyRecord* FindHeldRecord(PropertyId id) const;

  std::span<const PropertyRecord> records_;
  IdBits held_ = {};
};

// A copy with its lengths turned from design units into the pixels of the screen.
std::vector<PropertyRecord> ScaleProperties(PropertyList list);

}  // namespace orvo
