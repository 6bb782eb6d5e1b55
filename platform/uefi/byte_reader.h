// The one way to read bytes that come from outside: NVRAM, forms, files, frames.
//
// A read past the end yields zeros or an empty result and fails the reader for good, so a parser
// reads all its fields and asks ok() once.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/bytes.h"

namespace orvo {

class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}
  ByteReader(ByteView bytes, size_t position) : bytes_(bytes) { Skip(position); }

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool at_end() const { return remaining() == 0; }

  // For a parser that finds a value it cannot accept.
  void Fail() {
    ok_ = false;
    position_ = bytes_.size();
  }

  ByteView Take(size_t size) {
    if (size > remaining()) {
      Fail();
      return {};
    }
    position_ += size;
    return bytes_.subspan(position_ - size, size);
  }
  ByteView Rest() { return Take(remaining()); }
  void Skip(size_t size) { Take(size); }

  template <Plain T>
  T Read() {
    T value{};
    CopyBytes(WritableBytesOf(value), Take(sizeof(T)));
    return value;
  }

  template <Plain T>
  std::vector<T> ReadArray(size_t count) {
    if (count > remaining() / sizeof(T)) {
      Fail();
      return {};
    }
    std::vector<T> values(count);
    for (T& value : values) value = Read<T>();
    return values;
  }

  // Little-endian, as everything in UEFI is.
  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U32() { return Read<uint32_t>(); }
  uint64_t U64() { return Read<uint64_t>(); }

  uint16_t BigU16() { return __builtin_bswap16(U16()); }
  uint32_t BigU32() { return __builtin_bswap32(U32()); }

  // Texts with a terminator, which must be there. They are copied: UTF-16 may lie at odd addresses.
  std::u16string Utf16Z() { return Terminated<char16_t>(); }
  std::string AsciiZ() { return Terminated<char>(); }

 private:
  template <typename Char>
  std::basic_string<Char> Terminated() {
    std::basic_string<Char> text;
    while (const Char c = Read<Char>()) text += c;
    if (!ok_) text.clear();
    return text;
  }

  ByteView bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

// All the whole elements that the bytes hold.
template <Plain T>
std::vector<T> ArrayFrom(ByteView bytes) {
  return ByteReader(bytes).ReadArray<T>(bytes.size() / sizeof(T));
}

// The text of a fixed-size field: up to its terminator, or all of it when it has none.
template <typename Char>
std::basic_string<Char> TextInField(ByteView field) {
  const std::vector<Char> units = ArrayFrom<Char>(field);
  return {units.begin(), std::find(units.begin(), units.end(), Char{0})};
}

}  // namespace orvo
