// What the look-up table gains over matching a JPEG file's Huffman codes bit by bit.
#include <benchmark/benchmark.h>

#include <numeric>
#include <random>

#include "core/image/jpeg_entropy.h"
#include "tests/bench/ratio.h"

namespace orvo::test {
namespace {

constexpr size_t kCodesToRead = 500'000;

// The code lengths of the customary table for luminance AC coefficients.
constexpr std::array<uint8_t, JpegHuffmanTable::kLongestCode> kCounts = {0, 2, 1, 3, 3, 2, 4, 3,
                                                                         5, 5, 4, 4, 0, 0, 1, 125};

// Its symbols are 0, so that no value follows a code.
JpegHuffmanTable MakeTable() {
  std::vector<uint8_t> segment(kCounts.begin(), kCounts.end());
  segment.resize(kCounts.size() + std::accumulate(kCounts.begin(), kCounts.end(), size_t{0}));
  ByteReader in(segment);
  JpegHuffmanTable table;
  JpegBuildHuffmanTable(in, JpegHuffmanTable::kMostAcCodes, table);
  return table;
}

// In random bits each code is as frequent as its length says it should be.
std::vector<uint8_t> RandomData() {
  std::minstd_rand random;
  std::vector<uint8_t> data(kCodesToRead);
  for (uint8_t& byte : data) byte = random() % kJpegMarkerPrefix;
  return data;
}

uint8_t DecodeBitByBit(JpegBitReader& bits, const JpegHuffmanTable& table) {
  uint32_t code = 0;
  for (int length = 1; length <= JpegHuffmanTable::kLongestCode; ++length) {
    code = code << 1 | bits.JpegReadBit();
    if (code < table.code_limit[length]) return table.symbols[code - table.index_bias[length]];
  }
  return 0;
}

void HuffmanDecodingIsTableDriven(benchmark::State& state) {
  const JpegHuffmanTable table = MakeTable();
  const std::vector<uint8_t> data = RandomData();
  const auto seconds = [&](auto decode) {
    return FastestSeconds([&] {
      JpegBitReader bits(data);
      for (size_t i = 0; i < kCodesToRead; ++i) benchmark::DoNotOptimize(decode(bits, table));
    });
  };
  while (state.KeepRunning()) {
    ReportRatio("JPEG Huffman codes: bit by bit / by table",
                seconds(DecodeBitByBit) / seconds(JpegHuffmanDecode), AtLeast(1.5));
  }
}
BENCHMARK(HuffmanDecodingIsTableDriven)->Iterations(1);

}  // namespace
}  // namespace orvo::test
