/*
 * Unpacks the same text from a deflate and an LZMA sample and compares each result with the
 * original. Connect gives a decoder all its input and output room at once, so one call must reach
 * the end of the stream.
 */
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

#include "embedded/SampleDeflate.h"
#include "embedded/SampleLzma.h"
#include "embedded/SampleText.h"
#include "tests/programs/library_check/checks.h"

namespace orvo::test {
namespace {

// Points either library's stream at the packed bytes and at room for the text.
std::vector<uint8_t> Connect(auto& stream, std::span<const uint8_t> packed) {
  // Exactly the text's size, so a stream that unpacks to more cannot report its end.
  std::vector<uint8_t> text(embedded::SampleText().size());
  stream.next_in = packed.data();
  stream.avail_in = packed.size();
  stream.next_out = text.data();
  stream.avail_out = text.size();
  return text;
}

bool Inflates() {
  z_stream stream = {};
  const std::vector<uint8_t> text = Connect(stream, embedded::SampleDeflate());
  // Negative window bits mean raw deflate data, without zlib's header and checksum.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  const bool ended = inflate(&stream, Z_FINISH) == Z_STREAM_END;
  inflateEnd(&stream);
  return ended && std::ranges::equal(text, embedded::SampleText());
}

bool DecodesLzma() {
  lzma_stream stream = {};
  const std::vector<uint8_t> text = Connect(stream, embedded::SampleLzma());
  if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK) return false;
  const bool ended = lzma_code(&stream, LZMA_FINISH) == LZMA_STREAM_END;
  lzma_end(&stream);
  return ended && std::ranges::equal(text, embedded::SampleText());
}

}  // namespace

void CheckCompression() {
  Report("inflate", Inflates());
  Report("crc32", crc32(0, reinterpret_cast<const uint8_t*>("123456789"), 9) == 0xCBF43926);
  Report("lzma", DecodesLzma());
}

}  // namespace orvo::test
