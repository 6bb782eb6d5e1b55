/*
 * Turns pixels in memory into a whole PNG file. The pixels become rows of bytes, each row behind a
 * filter byte; the rows are wrapped as an uncompressed zlib stream, which goes into the data chunk
 * between the header and the end chunk. Numbers of the file format have the high byte first, while
 * the lengths of the stored blocks within the stream have the low byte first.
 */
#include "tests/support/png.h"

#include <zlib.h>

#include <string_view>

namespace orvo::test {
namespace {

// Keeps the low 32 bits: 258 gives 00 00 01 02.
void AppendBigEndian(Bytes& bytes, size_t number) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<uint8_t>(number >> shift));
}

void AppendChunk(Bytes& file, std::string_view type, const Bytes& data) {
  AppendBigEndian(file, data.size());
  // The checksum covers the type and the data but not the length, so the start is taken after the
  // length is written.
  const size_t start = file.size();
  file.insert(file.end(), type.begin(), type.end());
  file.insert(file.end(), data.begin(), data.end());
  AppendBigEndian(file, crc32(0, &file[start], file.size() - start));
}

// Our zlib only inflates, so the stream is made of stored blocks.
Bytes Stored(const Bytes& data) {
  constexpr size_t kBlockHeadSize = 5;  // Whether it is the last, its size, and that inverted.
  Bytes stream = {0x78, 0x01};
  stream.reserve(data.size() + (data.size() / UINT16_MAX + 1) * kBlockHeadSize +
                 2 * sizeof(uint32_t));
  for (size_t done = 0; done < data.size();) {
    const auto size = static_cast<uint16_t>(std::min<size_t>(data.size() - done, UINT16_MAX));
    // 1 marks the last block, and the zero bits above it say that it is stored. 65,536 bytes make
    // a block of 65,535 with 0 here, then one of 1 byte with 1.
    stream.push_back(done + size == data.size());
    for (const uint16_t word : {size, static_cast<uint16_t>(~size)}) {
      stream.insert(stream.end(), {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
    }
    stream.insert(stream.end(), &data[done], &data[done] + size);
    done += size;
  }
  AppendBigEndian(stream, adler32(1, data.data(), data.size()));
  return stream;
}

}  // namespace

Bytes EncodePng(std::span<const Color> pixels, size_t width) {
  constexpr uint8_t kBitsPerChannel = 8;
  constexpr uint8_t kColorWithAlpha = 6;
  constexpr uint8_t kNoFilter = 0;
  // The width must not be 0. Pixels after the last whole row are left out: 7 pixels at width 3
  // make 2 rows.
  const size_t height = pixels.size() / width;
  Bytes header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header.insert(header.end(), {kBitsPerChannel, kColorWithAlpha, 0, 0, 0});

  // Screens are large, and this runs for each screenshot: the rows are written in place.
  constexpr size_t kBytesPerPixel = 4;
  Bytes rows(height * (1 + width * kBytesPerPixel));
  uint8_t* out = rows.data();
  for (size_t i = 0; i < height * width; ++i) {
    if (i % width == 0) *out++ = kNoFilter;
    const Color color = pixels[i];
    *out++ = static_cast<uint8_t>(color >> 16);
    *out++ = static_cast<uint8_t>(color >> 8);
    *out++ = static_cast<uint8_t>(color);
    *out++ = AlphaOf(color);
  }

  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", Stored(rows));
  AppendChunk(file, "IEND", {});
  return file;
}

}  // namespace orvo::test
