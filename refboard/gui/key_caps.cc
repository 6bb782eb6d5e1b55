/*
 * Lays out the on-screen keyboard's keys and paints them. KeyLayout::For turns rows of characters
 * into rectangles, KeyAt finds the key under a point, and DrawGround and DrawKey paint into a
 * picture of the layout's size. A cap's pixel gets its edge or face colour from CapPixel, and the
 * legend from an embedded bitmap is blended over it.
 */
#include "refboard/gui/key_caps.h"

#include <algorithm>
#include <string_view>

#include "embedded/KeyLegends.h"

namespace orvo::refboard {
namespace {

// A key that is repeated is that many times as wide.
struct KeyRow {
  std::u16string_view plain;
  // Without a shifted row, as for the digits, shift changes nothing. Where one is given, it must
  // be as long as the plain row and repeat its keys at the same places.
  std::u16string_view shifted = plain;
};

// Each text row has 14 characters and each digit row 4, counting repeats, so that the rows end at
// the same edge.
constexpr KeyRow kTextRows[] = {
    {u"`1234567890-=\b", u"~!@#$%^&*()_+\b"},
    {u"qwertyuiop[]\\\\", u"QWERTYUIOP{}||"},
    {u"asdfghjkl;'\r\r\r", u"ASDFGHJKL:\"\r\r\r"},
    {u"\x0F\x0Fzxcvbnm,./  ", u"\x0F\x0FZXCVBNM<>?  "},
};
constexpr KeyRow kDigitRows[] = {{u"789\b"}, {u"456+"}, {u"123-"}, {u"00\r\r"}};

constexpr uint32_t kPitch = 36;
constexpr uint32_t kGap = 4;
constexpr uint32_t kMargin = 6;
constexpr uint32_t kCapHeight = kPitch - kGap;

constexpr Pixel Rgb(uint32_t rgb) {
  // Pixel stores blue first, so 0x0E141A becomes blue 0x1A, green 0x14 and red 0x0E.
  return {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb >> 16)};
}

constexpr Pixel kGround = Rgb(0x0E141A);

struct CapColors {
  Pixel edge;
  Pixel face;
  Pixel legend;
};

// By CapLook.
constexpr CapColors kCapColors[] = {{Rgb(0x43546A), Rgb(0x1F2A36), Rgb(0xFFFFFF)},
                                    {Rgb(0x1CECFE), Rgb(0x1E4450), Rgb(0xFFFFFF)},
                                    {Rgb(0x1CECFE), Rgb(0x1CECFE), Rgb(0x0B0F14)}};

// The legends are white on black, in a cell for each ASCII code.
constexpr uint32_t kLegendSize = 24;
constexpr uint32_t kLegendColumns = 16;
constexpr uint32_t kBytesInPixel = 3;

// Gives the legend's strength at a pixel, from 0 to 255. One byte of the three is enough, as the
// legends are grey. The code must have a cell in the bitmap, since nothing here checks the index.
uint8_t LegendInk(char16_t code, uint32_t x, uint32_t y) {
  constexpr size_t kRowSize = kLegendColumns * kLegendSize * kBytesInPixel;
  // A BMP file ends with its top row.
  const std::span<const uint8_t> file = embedded::KeyLegends();
  // For 'A', code 65, the cell starts at row 65 / 16 * 24 = 96 and column 65 % 16 * 24 = 24.
  const size_t row = code / kLegendColumns * kLegendSize + y;
  const size_t column = code % kLegendColumns * kLegendSize + x;
  // Rows are counted back from the file's end, so the header's length does not matter. A row is 16
  // * 24 * 3 = 1152 bytes, a multiple of 4, and so has no BMP padding.
  return file[file.size() - (row + 1) * kRowSize + column * kBytesInPixel];
}

Pixel Blend(Pixel under, Pixel over, uint8_t share) {
  const auto mix = [share](int from, int to) {
    // Computed as int so that a channel can also go down. A share of 0 gives exactly `from`, and
    // 255 exactly `to`.
    return static_cast<uint8_t>(from + (to - from) * share / UINT8_MAX);
  };
  return {mix(under.Blue, over.Blue), mix(under.Green, over.Green), mix(under.Red, over.Red)};
}

// `across` and `down` count from the nearest edges. The corners are cut round.
Pixel CapPixel(const CapColors& colors, uint32_t across, uint32_t down) {
  constexpr uint8_t kRoundingShare = 0x70;  // Of the edge's colour, beside the corner.
  const uint32_t from_corner = across + down;
  if (from_corner < 2)
    return from_corner == 0 ? kGround : Blend(kGround, colors.edge, kRoundingShare);
  // The pixel one step in from both edges has a sum of 2 and takes the edge's colour, which closes
  // the outline round the cut corner.
  return across == 0 || down == 0 || from_corner == 2 ? colors.edge : colors.face;
}

}  // namespace

KeyLayout KeyLayout::For(ComponentMode mode) {
  KeyLayout layout;
  uint32_t y = kMargin;
  for (const KeyRow& row : mode == ComponentMode::kDigits ? kDigitRows : kTextRows) {
    uint32_t x = kMargin;
    for (size_t i = 0; i < row.plain.size(); ++i, x += kPitch) {
      if (i > 0 && row.plain[i] == row.plain[i - 1]) {
        // A repeat widens the key by a whole pitch, which covers the gap too: two characters give
        // 32 + 36 = 68 pixels. Two separate neighbours therefore cannot share a plain character.
        layout.keys.back().width += kPitch;
      } else {
        layout.keys.push_back({row.plain[i], row.shifted[i], x, y, kPitch - kGap});
      }
    }
    // The last gap is replaced by the margin. A text row gives 6 + 14 * 36 - 4 + 6 = 512, and four
    // rows give a height of 152.
    layout.width = x - kGap + kMargin;
    y += kPitch;
  }
  layout.height = y - kGap + kMargin;
  return layout;
}

const KeyCap* KeyLayout::KeyAt(uint32_t x, uint32_t y) const {
  for (const KeyCap& key : keys) {
    // The subtraction is unsigned, so a point left of or above the key wraps to a huge number and
    // fails the test.
    if (x - key.x < key.width && y - key.y < kCapHeight) return &key;
  }
  return nullptr;
}

void KeyLayout::DrawGround(std::span<Pixel> picture) const { std::ranges::fill(picture, kGround); }

void KeyLayout::DrawKey(std::span<Pixel> picture, const KeyCap& key, CapLook look,
                        bool shifted) const {
  const CapColors& colors = kCapColors[static_cast<size_t>(look)];
  for (uint32_t y = 0; y < kCapHeight; ++y) {
    for (uint32_t x = 0; x < key.width; ++x) {
      // Each coordinate is folded to its distance from the nearer edge, so CapPixel needs to
      // handle only one corner.
      Pixel pixel =
          CapPixel(colors, std::min(x, key.width - 1 - x), std::min(y, kCapHeight - 1 - y));
      // Centres the legend, 4 pixels in on a key 32 wide and 22 on one 68 wide. Pixels before it
      // wrap to large numbers and are skipped by the test below.
      const uint32_t legend_x = x - (key.width - kLegendSize) / 2;
      const uint32_t legend_y = y - (kCapHeight - kLegendSize) / 2;
      if (legend_x < kLegendSize && legend_y < kLegendSize) {
        pixel = Blend(pixel, colors.legend,
                      LegendInk(shifted ? key.shifted : key.plain, legend_x, legend_y));
      }
      picture[(key.y + y) * width + key.x + x] = pixel;
    }
  }
}

}  // namespace orvo::refboard
