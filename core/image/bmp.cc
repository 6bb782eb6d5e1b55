#include "core/image/bmp.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "core/image/bmp_format.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

using Palette = std::array<Pixel, 256>;

// Every row lies inside `rows`.
struct BmpFile {
  uint32_t width;
  uint32_t height;
  size_t depth;
  size_t row_pitch;
  ByteView color_table;
  ByteView rows;
};

std::optional<BmpFile> ParseHeaders(ByteView file) {
  ByteReader in(file);
  const auto header = in.Read<bmp::FileHeader>();
  const auto info = in.Read<bmp::InfoHeader>();
  const uint64_t pixel_count = uint64_t{info.width} * info.height;
  if (!in.ok() || header.signature != bmp::kSignature || info.compression != bmp::kUncompressed ||
      !bmp::IsTakenDepth(info.depth) || pixel_count == 0 || pixel_count >= kPixelCountLimit) {
    return std::nullopt;
  }

  const size_t row_size = (size_t{info.width} * info.depth + 7) / 8;
  const size_t row_pitch = bmp::RowPitch(row_size);
  const ByteView rows = Clip(file, header.pixel_offset);
  if (rows.size() < row_pitch * (info.height - 1) + row_size) return std::nullopt;

  // The table ends where the pixels begin, so that an index past it finds no colour in them.
  const size_t color_table = sizeof(header) + std::max<size_t>(info.size, sizeof(info));
  const ByteView colors = header.pixel_offset > color_table
                              ? Clip(file, color_table, header.pixel_offset - color_table)
                              : ByteView();
  return BmpFile{info.width, info.height, info.depth, row_pitch, colors, rows};
}

// Entries that the file does not have are black.
Palette ReadPalette(ByteView color_table) {
  Palette palette;
  CopyBytes(WritableBytesOf(palette), color_table);
  for (Pixel& color : palette) color.Reserved = 0;
  return palette;
}

// Within a byte the leftmost pixel has the highest bits.
void DecodeIndexedRow(ByteView stored, size_t depth, const Palette& palette, std::span<Pixel> row) {
  const size_t mask = (size_t{1} << depth) - 1;
  for (size_t x = 0; x < row.size(); ++x) {
    const size_t bit = x * depth;
    row[x] = palette[stored[bit / 8] >> (8 - depth - bit % 8) & mask];
  }
}

// A pixel is stored as blue, green and red, the order of Blt's, so each is read as one word with
// the fourth byte cleared: under emulation a load costs more than the arithmetic around it. Only a
// word that lies wholly in the row's bytes is read so: that of the last pixel of a 24-bit row would
// reach past the row, where the file may end.
void DecodeTrueColorRow(ByteView stored, size_t depth, std::span<Pixel> row) {
  static_assert(sizeof(Pixel) == sizeof(uint32_t) && std::endian::native == std::endian::little);
  constexpr uint32_t kColorBits = 0x00FF'FFFF;
  const size_t step = depth / 8;
  const ByteView pixels = Clip(stored, 0, row.size() * step);
  const size_t words = pixels.size() < sizeof(uint32_t)
                           ? 0
                           : std::min(row.size(), (pixels.size() - sizeof(uint32_t)) / step + 1);
  for (size_t x = 0; x < words; ++x) {
    uint32_t color = 0;
    std::memcpy(&color, pixels.data() + x * step, sizeof(color));
    row[x] = std::bit_cast<Pixel>(color & kColorBits);
  }
  for (size_t x = words; x < row.size(); ++x) {
    const ByteView color = Clip(pixels, x * step, 3);
    row[x] =
        color.size() == 3 ? Pixel{.Blue = color[0], .Green = color[1], .Red = color[2]} : Pixel{};
  }
}
}  // namespace

bool IsBmp(ByteView file) { return ByteReader(file).U16() == bmp::kSignature; }

EFI_STATUS DecodeBmpImage(ByteView file, Bitmap& bitmap) {
  const std::optional<BmpFile> bmp = ParseHeaders(file);
  if (!bmp) return EFI_UNSUPPORTED;
  // Every row is decoded.
  Bitmap decoded = Bitmap::AllocateToFill(bmp->width, bmp->height);
  if (!decoded) return EFI_OUT_OF_RESOURCES;

  const Palette palette = ReadPalette(bmp->color_table);
  for (size_t y = 0; y < bmp->height; ++y) {
    const ByteView stored = bmp->rows.subspan((bmp->height - 1 - y) * bmp->row_pitch);
    if (bmp->depth <= 8) {
      DecodeIndexedRow(stored, bmp->depth, palette, decoded.Row(y));
    } else {
      DecodeTrueColorRow(stored, bmp->depth, decoded.Row(y));
    }
  }
  bitmap = std::move(decoded);
  return EFI_SUCCESS;
}

}  // namespace orvo
