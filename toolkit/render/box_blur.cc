#include "toolkit/render/box_blur.h"

#include <vector>

#include "toolkit/base/color.h"

namespace orvo {
namespace {

constexpr int kRadius = 10;
constexpr int kTaps = 2 * kRadius + 1;

// The three channels sit sixteen bits apart, so that one addition sums them all.
uint64_t Spread(uint32_t pixel) {
  return (pixel & 0xFF) | (pixel & 0xFF00) << 8 | uint64_t{pixel & 0xFF0000} << 16;
}

uint32_t Mean(uint64_t sums) {
  const auto channel = [sums](int index) -> uint32_t {
    return static_cast<uint16_t>(sums >> 16 * index) / kTaps << 8 * index;
  };
  return WithAlpha(channel(0) | channel(1) | channel(2), kOpaqueAlpha);
}

void BlurLine(std::span<uint32_t> pixels, size_t stride, int length, std::vector<uint64_t>& line) {
  line.resize(length);
  for (int i = 0; i < length; ++i) line[i] = Spread(pixels[i * stride]);
  const auto tap = [&](int i) { return line[std::clamp(i, 0, length - 1)]; };

  uint64_t sums = 0;
  for (int i = -kRadius; i <= kRadius; ++i) sums += tap(i);
  for (int i = 0; i < length; ++i) {
    pixels[i * stride] = Mean(sums);
    sums += tap(i + kRadius + 1) - tap(i - kRadius);
  }
}

}  // namespace

void BoxBlur(std::span<uint32_t> pixels, Size size) {
  if (size.empty()) return;
  const size_t row = size.width;
  std::vector<uint64_t> line;
  for (int y = 0; y < size.height; ++y) BlurLine(pixels.subspan(y * row), 1, size.width, line);
  for (int x = 0; x < size.width; ++x) BlurLine(pixels.subspan(x), row, size.height, line);
}

}  // namespace orvo
