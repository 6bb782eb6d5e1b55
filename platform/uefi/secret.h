// A text that must not outlive its use, such as a password. It never moves in memory as it grows,
// and wipes what it held.
#pragma once

#include <array>
#include <string_view>

#include "platform/uefi/bytes.h"

namespace orvo {

template <typename Char, size_t kCapacity>
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::basic_string_view<Char> text) {
    for (const Char c : text) Append(c);
  }
  Secret(const Secret& other) : size_(other.size_) {
    CopySecretBytes(WritableBytesOf(text_), BytesOf(other.text_));
  }
  Secret& operator=(const Secret& other) {
    CopySecretBytes(WritableBytesOf(text_), BytesOf(other.text_));
    size_ = other.size_;
    return *this;
  }
  ~Secret() { Clear(); }

  static constexpr size_t capacity() { return kCapacity; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Char* c_str() const { return text_.data(); }
  std::basic_string_view<Char> view() const { return {text_.data(), size_}; }

  // The text padded with zeros, to be transformed in place.
  std::span<Char, kCapacity> field() { return std::span(text_).template first<kCapacity>(); }

  // False when it is full.
  bool Append(Char c) {
    if (size_ == kCapacity) return false;
    text_[size_++] = c;
    return true;
  }

  void RemoveLast() {
    if (size_ > 0) text_[--size_] = 0;
  }

  void Clear() {
    WipeBytes(WritableBytesOf(text_));
    size_ = 0;
  }

 private:
  std::array<Char, kCapacity + 1> text_ = {};
  size_t size_ = 0;
};

}  // namespace orvo
