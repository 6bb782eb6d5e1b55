// The layout of a BMP file: two headers, a colour table, and the rows from the bottom up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvo::bmp {

inline constexpr uint16_t kSignature = 'B' | 'M' << 8;
inline constexpr uint32_t kUncompressed = 0;
// The other compressions, which the decoder refuses.
inline constexpr uint32_t kRunLength8 = 1;
inline constexpr uint32_t kRunLength4 = 2;
inline constexpr uint32_t kBitFields = 3;
inline constexpr uint32_t kEmbeddedJpeg = 4;
inline constexpr uint32_t kEmbeddedPng = 5;
inline constexpr uint32_t kAlphaBitFields = 6;

struct [[gnu::packed]] FileHeader {
  uint16_t signature;
  uint32_t file_size;
  uint32_t reserved;
  uint32_t pixel_offset;
};
static_assert(sizeof(FileHeader) == 14);

// Later versions of the format append fields. The colour table follows the last.
struct InfoHeader {
  uint32_t size;
  uint32_t width;
  uint32_t height;  // That of a top-down file is negative, and so reads as too large.
  uint16_t planes;
  uint16_t depth;
  uint32_t compression;
  uint32_t image_size;
  std::array<uint32_t, 4> unused;
};
static_assert(sizeof(InfoHeader) == 40);

// Those of the decoder: indexed colours of 1, 4 or 8 bits, and true colour of 24 or 32.
constexpr bool IsTakenDepth(size_t depth) {
  return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32;
}

// From one row to the next, given the bytes of its pixels.
constexpr size_t RowPitch(size_t row_size) { return (row_size + 3) / 4 * 4; }

}  // namespace orvo::bmp
