// Builds the bytes of a stored record or a frame, field by field; the counterpart of ByteReader.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/uefi/bytes.h"

namespace orvo {

class ByteWriter {
 public:
  ByteWriter& Append(ByteView bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  ByteWriter& Zeros(size_t count) {
    bytes_.resize(bytes_.size() + count);
    return *this;
  }

  template <Plain T>
  ByteWriter& Write(const T& value) {
    return Append(BytesOf(value));
  }

  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& U16(uint16_t value) { return Write(value); }
  ByteWriter& U32(uint32_t value) { return Write(value); }
  ByteWriter& U64(uint64_t value) { return Write(value); }
  ByteWriter& BigU16(uint16_t value) { return U16(__builtin_bswap16(value)); }
  ByteWriter& BigU32(uint32_t value) { return U32(__builtin_bswap32(value)); }
  ByteWriter& Utf16Z(std::u16string_view text) { return Append(ElementBytes(text)).U16(0); }

  size_t size() const { return bytes_.size(); }
  ByteView bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::exchange(bytes_, {}); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace orvo
