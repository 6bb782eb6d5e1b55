#include "core/image/jpeg_blocks.h"

namespace orvo {
namespace {

// Where in the block each coefficient of the file belongs.
constexpr std::array<uint8_t, kJpegBlockSize> kZigZag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

constexpr uint8_t kEndOfBlock = 0;

// kHalfSecant[k] is 1 / (2 cos(k pi / 16)).
constexpr std::array<int64_t, 8> kHalfSecant = {8192, 8352, 8867, 9852, 11585, 14745, 21407, 41990};

// In 64 bits, so that a damaged file overflows nothing.
constexpr int64_t Scale(int64_t value, size_t k) {
  return value * kHalfSecant[k] >> kJpegFractionBits;
}

// The 4-point transform, whose first and third inputs come scaled.
std::array<int64_t, 4> Idct4(int64_t y0, int64_t y1, int64_t y2, int64_t y3) {
  const int64_t cross = Scale(y1 + y3, 4);
  const int64_t outer = Scale(y1 + cross, 2);
  const int64_t inner = Scale(y1 - cross, 6);
  return {y0 + y2 + outer, y0 - y2 + inner, y0 - y2 - inner, y0 + y2 - outer};
}

// Lee's factorisation: one 4-point transform of the even inputs, and one of sums of the odd ones.
void JpegIdct8(JpegBlock& block, size_t first, size_t stride) {
  const auto x = [&](size_t i) -> int16_t& { return block[first + i * stride]; };
  const auto even = Idct4(Scale(x(0), 4), x(2), Scale(x(4), 4), x(6));
  const auto odd = Idct4(x(1), x(1) + x(3), Scale(x(3) + x(5), 4), x(5) + x(7));
  for (size_t i = 0; i < 4; ++i) {
    const int64_t difference = Scale(odd[i], 2 * i + 1);
    x(i) = static_cast<int16_t>((even[i] + difference) >> 1);
    x(7 - i) = static_cast<int16_t>((even[i] - difference) >> 1);
  }
}

// Returns the last row that may hold anything.
size_t ReadCoefficients(JpegBitReader& bits, const JpegComponentTables& tables, int16_t& predictor,
                        JpegBlock& block) {
  block = {};
  predictor = static_cast<int16_t>(predictor + JpegHuffmanDecode(bits, tables.dc).value);
  block[0] = static_cast<int16_t>(predictor * tables.quantization[0]);
  uint8_t last = 0;
  for (size_t position = 1; position < kJpegBlockSize; ++position) {
    const JpegCoefficient next = JpegHuffmanDecode(bits, tables.ac);
    position += next.symbol >> 4;
    if (next.symbol == kEndOfBlock || position >= kJpegBlockSize) break;
    block[kZigZag[position]] = static_cast<int16_t>(next.value * tables.quantization[position]);
    last = std::max(last, kZigZag[position]);
  }
  return last / kJpegBlockSide;
}

}  // namespace

void JpegDecodeBlock(JpegBitReader& bits, const JpegComponentTables& tables, int16_t& predictor,
                     JpegBlock& block) {
  const size_t last_row = ReadCoefficients(bits, tables, predictor, block);
  for (size_t row = 0; row <= last_row; ++row) JpegIdct8(block, row * kJpegBlockSide, 1);
  for (size_t column = 0; column < kJpegBlockSide; ++column) {
    JpegIdct8(block, column, kJpegBlockSide);
  }
}

}  // namespace orvo
