// From a JPEG file's coefficients to blocks of 8 x 8 samples, and from samples to colours.
#pragma once

#include <algorithm>
#include <array>

#include "core/image/jpeg_entropy.h"

namespace orvo {

inline constexpr size_t kJpegBlockSide = 8;
inline constexpr size_t kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;

// Samples are centred on 0; luminance is raised by this much to lie between 0 and 255.
inline constexpr int kJpegLevelShift = 128;

// The factors of the transform and of the colours have this many bits after the point.
inline constexpr int kJpegFractionBits = 14;

using JpegBlock = std::array<int16_t, kJpegBlockSize>;

struct JpegComponentTables {
  std::array<uint8_t, kJpegBlockSize> quantization = {};  // In zig-zag order.
  JpegHuffmanTable dc;
  JpegHuffmanTable ac;
};

// `predictor` is the component's last DC coefficient.
void JpegDecodeBlock(JpegBitReader& bits, const JpegComponentTables& tables, int16_t& predictor,
                     JpegBlock& block);

// The factors are near those of JFIF, not equal to them.
template <typename PixelType>
PixelType JpegYCbCrToRgb(int64_t luminance, int64_t blue_chroma, int64_t red_chroma) {
  constexpr int kGreenPerBlueChroma = 5638;
  constexpr int kGreenPerRedChroma = 11700;
  const auto channel = [luminance](int64_t difference) {
    return static_cast<uint8_t>(
        std::clamp<int64_t>(luminance + (difference >> kJpegFractionBits), 0, UINT8_MAX));
  };
  const int64_t blue = kGreenPerBlueChroma * blue_chroma;
  const int64_t red = kGreenPerRedChroma * red_chroma;
  PixelType pixel;
  pixel.Red = channel(2 * red);
  pixel.Green = channel(-blue - red);
  pixel.Blue = channel(5 * blue + (blue >> 3));
  return pixel;
}

}  // namespace orvo
