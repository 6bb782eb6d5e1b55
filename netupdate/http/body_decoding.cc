#include "netupdate/http/body_decoding.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

#include "core/strings/characters.h"

namespace orvo {
namespace {

constexpr size_t kFirstRoom = 64 * 1024;
constexpr size_t kMaxLineLength = 4096;  // Of a chunk's size line, or of a trailer line.

// zlib's window sizes, which also say what wraps the stream.
constexpr int kZlibWrapped = MAX_WBITS;
constexpr int kGzipWrapped = MAX_WBITS + 16;
constexpr int kUnwrapped = -MAX_WBITS;

// Some servers send "deflate" without the zlib wrapper that it should have (RFC 9110, 8.4.1.2).
bool HasZlibHeader(ByteView coded) {
  constexpr uint8_t kMethodDeflate = 8;
  constexpr unsigned kCheckModulus = 31;
  return coded.size() >= 2 && (coded[0] & 0x0F) == kMethodDeflate &&
         (coded[0] << 8 | coded[1]) % kCheckModulus == 0;
}

int WindowFor(BodyCoding coding, ByteView coded) {
  if (coding == BodyCoding::kGzip) return kGzipWrapped;
  return HasZlibHeader(coded) ? kZlibWrapped : kUnwrapped;
}

EFI_STATUS Inflate(z_stream& stream, GrowingBody& body) {
  for (;;) {
    const size_t wanted = std::max<size_t>(body.size(), kFirstRoom);
    if (body.room().empty()) {
      if (const EFI_STATUS status = body.Reserve(wanted); Failed(status)) return status;
    }
    const MutableBytes room = body.room();
    stream.next_out = room.data();
    stream.avail_out = room.size();
    const int result = inflate(&stream, Z_NO_FLUSH);
    body.Grew(room.size() - stream.avail_out);
    switch (result) {
      case Z_STREAM_END:
        return stream.avail_in == 0 ? EFI_SUCCESS : EFI_VOLUME_CORRUPTED;
      case Z_OK:
        break;
      case Z_BUF_ERROR:  // The stream is cut short, unless it only wants room.
        if (stream.avail_out == 0) break;
        return EFI_VOLUME_CORRUPTED;
      case Z_MEM_ERROR:
        return EFI_OUT_OF_RESOURCES;
      default:
        return EFI_VOLUME_CORRUPTED;
    }
  }
}

}  // namespace

EFI_STATUS GrowingBody::Reserve(size_t wanted) {
  if (wanted <= buffer_.size() - size_) return EFI_SUCCESS;
  if (wanted > max_size_ - size_) {
    if (size_ == max_size_) return EFI_BAD_BUFFER_SIZE;
    wanted = max_size_ - size_;  // The last bytes that may come.
  }
  const size_t size =
      std::min(max_size_, std::max({size_ + wanted, 2 * buffer_.size(), kFirstRoom}));
  PageBlock grown = PageBlock::Allocate(size);
  if (grown.size() != size) return EFI_OUT_OF_RESOURCES;
  CopyBytes(grown.bytes(), buffer_.view().first(size_));
  buffer_ = std::move(grown);
  return EFI_SUCCESS;
}

EFI_STATUS GrowingBody::Append(ByteView bytes) {
  if (bytes.size() > max_size_ - size_) return EFI_BAD_BUFFER_SIZE;
  if (const EFI_STATUS status = Reserve(bytes.size()); Failed(status)) return status;
  Grew(CopyBytes(room(), bytes));
  return EFI_SUCCESS;
}

PageBlock GrowingBody::Take() {
  buffer_.Truncate(std::exchange(size_, 0));
  return std::move(buffer_);
}

EFI_STATUS ChunkedBody::Take(ByteView bytes) {
  while (!bytes.empty() && stage_ != Stage::kDone) {
    if (stage_ == Stage::kData) {
      const size_t count = std::min<uint64_t>(remaining_, bytes.size());
      if (const EFI_STATUS status = body_.Append(bytes.first(count)); Failed(status)) return status;
      bytes = bytes.subspan(count);
      remaining_ -= count;
      if (remaining_ == 0) stage_ = Stage::kDataEnd;
      continue;
    }
    const uint8_t c = bytes[0];
    bytes = bytes.subspan(1);
    if (++line_length_ > kMaxLineLength) return EFI_BAD_BUFFER_SIZE;
    EFI_STATUS status = EFI_SUCCESS;
    switch (stage_) {
      case Stage::kSize:
        status = TakeSizeDigit(c);
        break;
      case Stage::kSizeLineEnd:  // Extensions are skipped.
        if (c == '\n') status = EndLine(remaining_ == 0 ? Stage::kTrailer : Stage::kData);
        break;
      case Stage::kDataEnd:
        if (c == '\n') {
          status = EndLine(Stage::kSize);
        } else if (c != '\r' || line_length_ > 1) {
          status = EFI_VOLUME_CORRUPTED;
        }
        break;
      case Stage::kTrailer:  // Until an empty line.
        if (c == '\n') status = EndLine(line_length_ <= 2 ? Stage::kDone : Stage::kTrailer);
        break;
      default:
        break;
    }
    if (Failed(status)) return status;
  }
  return EFI_SUCCESS;
}

EFI_STATUS ChunkedBody::TakeSizeDigit(uint8_t c) {
  const std::optional<uint8_t> digit = HexDigitValue(c);
  if (!digit) {
    if (digits_ == 0) return EFI_VOLUME_CORRUPTED;
    stage_ = Stage::kSizeLineEnd;
    return c == '\n' ? EndLine(remaining_ == 0 ? Stage::kTrailer : Stage::kData) : EFI_SUCCESS;
  }
  if (remaining_ > (max_size_ >> 4)) return EFI_BAD_BUFFER_SIZE;
  remaining_ = remaining_ << 4 | *digit;
  ++digits_;
  return EFI_SUCCESS;
}

EFI_STATUS ChunkedBody::EndLine(Stage next) {
  if (next == Stage::kData && remaining_ > max_size_) return EFI_BAD_BUFFER_SIZE;
  stage_ = next;
  line_length_ = 0;
  digits_ = 0;
  return EFI_SUCCESS;
}

EFI_STATUS DecodeBody(BodyCoding coding, ByteView coded, size_t max_size, PageBlock& body) {
  z_stream stream = {};
  stream.next_in = coded.data();
  stream.avail_in = coded.size();
  if (inflateInit2(&stream, WindowFor(coding, coded)) != Z_OK) return EFI_OUT_OF_RESOURCES;
  GrowingBody decoded(max_size);
  const EFI_STATUS status = Inflate(stream, decoded);
  inflateEnd(&stream);
  if (!Failed(status)) body = decoded.Take();
  return status;
}

}  // namespace orvo
