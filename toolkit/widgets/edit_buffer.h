// The text that is being typed, and the limits on its length.
#pragma once

#include <string_view>
#include <vector>

#include "toolkit/values/display_value.h"
#include "toolkit/values/value_description.h"

namespace orvo {

// No editor takes these, for they would break a line or start a colour sequence.
constexpr bool IsControlCharacter(char16_t c) { return c < u' ' || (c >= 0x7F && c <= 0x9F); }

// It may be a password, so it stays in one place as it grows, and whatever leaves it is wiped.
class EditBuffer {
 public:
  EditBuffer() = default;
  EditBuffer(const EditBuffer&) = delete;
  EditBuffer& operator=(const EditBuffer&) = delete;
  ~EditBuffer() { Clear(); }

  std::u16string_view text() const { return {storage_.data(), length_}; }
  size_t length() const { return length_; }
  size_t capacity() const { return storage_.size(); }
  bool full() const { return length_ == capacity(); }

  // Also empties it.
  void SetCapacity(size_t capacity);
  void Clear();
  // As much of the text as fits.
  void Assign(std::u16string_view text);
  // These do nothing when it is full, or when there is no such place.
  void Insert(size_t index, char16_t character);
  void Append(char16_t character) { Insert(length_, character); }
  void Erase(size_t index);

 private:
  std::vector<char16_t> storage_;
  size_t length_ = 0;
};

// What may be typed for a value. With a maximum of 0 it cannot be edited.
struct EditLimits {
  size_t minimum = 0;
  size_t maximum = 0;
  NumberDisplayFormat format = NumberDisplayFormat::kSignedDecimal;

  static EditLimits Of(const ValueDescription& description, ValueKind kind);
};

// The value as a text, which is wiped like any other value. It is empty when there is none.
DisplayValue EditableText(const DisplayValue& value, ValueKind kind, NumberDisplayFormat format);

}  // namespace orvo
