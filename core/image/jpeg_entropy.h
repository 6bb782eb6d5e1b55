// A JPEG file's entropy-coded data: its bits, and the Huffman codes in them.
#pragma once

#include <array>

#include "platform/uefi/byte_reader.h"

namespace orvo {

// A marker is the prefix and one of these.
inline constexpr uint8_t kJpegMarkerPrefix = 0xFF;
enum JpegMarker : uint8_t {
  kJpegStuffing = 0x00,  // No marker: the prefix is a byte of data.
  kJpegBaselineFrame = 0xC0,
  kJpegHuffmanTables = 0xC4,
  kJpegFirstRestart = 0xD0,
  kJpegLastRestart = 0xD7,
  kJpegStartOfImage = 0xD8,
  kJpegEndOfImage = 0xD9,
  kJpegStartOfScan = 0xDA,
  kJpegQuantizationTables = 0xDB,
  kJpegRestartInterval = 0xDD,
  kJpegFirstApplication = 0xE0,
  kJpegComment = 0xFE,
};

constexpr bool IsJpegRestart(uint8_t marker) {
  return marker >= kJpegFirstRestart && marker <= kJpegLastRestart;
}

// Gives the bits up to the next marker, the highest of each byte first, and zeros after them.
class JpegBitReader {
 public:
  explicit JpegBitReader(ByteView data) : data_(data) {}

  // Whether bits were taken from beyond the end of the file.
  bool ran_out() const { return count_ < 0 && data_.size() < 2; }

  // Makes at least 32 bits ready: enough for one code and its value.
  void Prepare() {
    if (count_ < 32) Refill();
  }

  // Of 1 to 16 bits.
  uint32_t Peek(int count) const { return static_cast<uint32_t>(bits_ >> (64 - count)); }
  void Drop(int count) {
    bits_ <<= count;
    count_ -= count;
  }
  uint32_t JpegReadBits(int count) {
    const uint32_t bits = Peek(count);
    Drop(count);
    return bits;
  }

  // For a decoder that walks the codes bit by bit. It loads the bytes itself.
  uint32_t JpegReadBit() {
    Prepare();
    return JpegReadBits(1);
  }

  // Goes on behind the next marker if that is a restart marker, which also ends any damage.
  bool Restart();

 private:
  void Refill();

  ByteView data_;  // What is not in `bits_` yet.
  uint64_t bits_ = 0;
  int64_t count_ = 0;  // Negative once zeros have been given.
};

struct JpegHuffmanTable {
  static constexpr int kLongestCode = 16;
  static constexpr int kLookupBits = 8;
  static constexpr size_t kMostDcCodes = 13;
  static constexpr size_t kMostAcCodes = 169;

  struct Code {
    uint8_t length = 0;
    uint8_t symbol = 0;
  };

  // The short code that the next bits start with; of length 0 when there is none.
  std::array<Code, 1 << kLookupBits> lookup = {};

  // By length: the first code that is not in use, and how far a code lies from its symbol's index.
  std::array<uint32_t, kLongestCode + 1> code_limit = {};
  std::array<uint32_t, kLongestCode + 1> index_bias = {};
  std::array<uint8_t, kMostAcCodes> symbols = {};
};

// Reads the counts by length and the symbols. The reader fails when they make no valid table.
void JpegBuildHuffmanTable(ByteReader& in, size_t most_codes, JpegHuffmanTable& table);

struct JpegCoefficient {
  uint8_t symbol;  // The zeros that precede it in the high half, the bits of its value in the low.
  int value;
};

// Sixteen bits that match no code read as the symbol 0.
JpegCoefficient JpegHuffmanDecode(JpegBitReader& bits, const JpegHuffmanTable& table);

}  // namespace orvo
