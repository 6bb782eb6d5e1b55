// Undoes what a server may do to a body on its way: chunked framing (RFC 9112, section 7.1), and
// the gzip and deflate codings (RFC 1952 and RFC 1950 around RFC 1951). Each result is bounded.
#pragma once

#include "netupdate/http/http_message.h"
#include "platform/uefi/pages.h"

namespace orvo {

// A body whose size is known only at its end. It lives in whole pages, as a download does.
class GrowingBody {
 public:
  explicit GrowingBody(size_t max_size) : max_size_(max_size) {}

  // Room for at least `wanted` more bytes; EFI_BAD_BUFFER_SIZE beyond the bound.
  EFI_STATUS Reserve(size_t wanted);
  MutableBytes room() { return buffer_.bytes().subspan(size_); }
  void Grew(size_t count) { size_ += count; }
  EFI_STATUS Append(ByteView bytes);

  size_t size() const { return size_; }
  PageBlock Take();

 private:
  size_t max_size_;
  PageBlock buffer_;
  size_t size_ = 0;
};

// Takes the chunks apart as they arrive.
class ChunkedBody {
 public:
  explicit ChunkedBody(size_t max_size) : max_size_(max_size), body_(max_size) {}

  // EFI_VOLUME_CORRUPTED where the framing is broken, EFI_BAD_BUFFER_SIZE for a body or a line
  // that is too long. Bytes behind the last chunk's trailer are left alone.
  EFI_STATUS Take(ByteView bytes);

  bool done() const { return stage_ == Stage::kDone; }
  size_t size() const { return body_.size(); }
  PageBlock TakeBody() { return body_.Take(); }

 private:
  enum class Stage { kSize, kSizeLineEnd, kData, kDataEnd, kTrailer, kDone };

  EFI_STATUS TakeSizeDigit(uint8_t c);
  EFI_STATUS EndLine(Stage next);

  size_t max_size_;
  GrowingBody body_;
  Stage stage_ = Stage::kSize;
  uint64_t remaining_ = 0;  // Of the chunk, or the digits of its size so far.
  size_t digits_ = 0;
  size_t line_length_ = 0;
};

// Undoes the coding of a whole body, which must end where the coded stream does.
EFI_STATUS DecodeBody(BodyCoding coding, ByteView coded, size_t max_size, PageBlock& body);

}  // namespace orvo
