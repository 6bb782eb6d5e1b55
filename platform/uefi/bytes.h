// Views of raw bytes, and the ways to look at typed values as bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace orvo {

using ByteView = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;

// A value whose bytes are all there is to it. Pointers and views are not: their bytes are never
// what the caller means.
template <typename T>
concept Plain = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !requires {
  T::extent;
}
&&!requires { T::npos; };

template <Plain T>
ByteView BytesOf(const T& value) {
  return {reinterpret_cast<const uint8_t*>(&value), sizeof(T)};
}

template <Plain T>
MutableBytes WritableBytesOf(T& value) {
  return {reinterpret_cast<uint8_t*>(&value), sizeof(T)};
}

// The bytes of the elements of a vector, span or string (without its terminator).
template <typename Range>
ByteView ElementBytes(const Range& range) {
  return {reinterpret_cast<const uint8_t*>(std::data(range)),
          std::size(range) * sizeof(*std::data(range))};
}

template <typename Range>
MutableBytes WritableElementBytes(Range& range) {
  return {reinterpret_cast<uint8_t*>(std::data(range)),
          std::size(range) * sizeof(*std::data(range))};
}

inline bool SameBytes(ByteView a, ByteView b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The part of [offset, offset + size) that lies inside the bytes.
template <typename Byte>
std::span<Byte> Clip(std::span<Byte> bytes, size_t offset, size_t size = SIZE_MAX) {
  if (offset >= bytes.size()) return {};
  return bytes.subspan(offset, std::min(size, bytes.size() - offset));
}

// Copies as much as fits, and returns how much that was.
// A call of memmove, where the compiler makes a loop byte by byte of std::copy.
inline size_t CopyBytes(MutableBytes to, ByteView from) {
  const size_t count = std::min(to.size(), from.size());
  if (count != 0) std::memmove(to.data(), from.data(), count);
  return count;
}

inline void ZeroBytes(MutableBytes bytes) { std::fill(bytes.begin(), bytes.end(), 0); }

// Zeroes bytes that are about to be freed, which a compiler would otherwise see no reason to do.
inline void WipeBytes(MutableBytes bytes) {
  ZeroBytes(bytes);
  asm volatile("" : : "r"(bytes.data()) : "memory");
}

// Copies a secret one byte at a time. A wider copy goes through the vector registers, which every
// timer interrupt saves on the stack, where nothing wipes them.
inline void CopySecretBytes(MutableBytes to, ByteView from) {
  const size_t count = std::min(to.size(), from.size());
  const volatile uint8_t* source = from.data();
  volatile uint8_t* target = to.data();
  for (size_t i = 0; i < count; ++i) target[i] = source[i];
}

}  // namespace orvo
