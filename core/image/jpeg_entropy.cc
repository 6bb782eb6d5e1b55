/*
 * Turns entropy-coded bytes into Huffman symbols and signed values. JpegBitReader keeps the next
 * bits at the top of a 64-bit word, and Refill stops before a marker, where Restart can find it.
 * Codes of up to 8 bits take one look-up; longer ones are compared with a limit for each length.
 */
#include "core/image/jpeg_entropy.h"

#include <numeric>

namespace orvo {
namespace {

using Table = JpegHuffmanTable;

// The code that the next 16 bits start with, given that it is too long for the look-up table.
Table::Code FindLongCode(const Table& table, uint32_t window) {
  for (uint8_t length = Table::kLookupBits + 1; length <= Table::kLongestCode; ++length) {
    const uint32_t code = window >> (Table::kLongestCode - length);
    if (code < table.code_limit[length]) {
      return {length, table.symbols[code - table.index_bias[length]]};
    }
  }
  return {Table::kLongestCode, 0};
}

}  // namespace

void JpegBitReader::Refill() {
  while (count_ <= 56 && !data_.empty()) {
    const uint8_t byte = data_[0];
    const bool stuffed = byte == kJpegMarkerPrefix;
    if (stuffed && (data_.size() < 2 || data_[1] != kJpegStuffing)) return;
    data_ = data_.subspan(stuffed ? 2 : 1);
    bits_ |= uint64_t{byte} << (56 - count_);
    count_ += 8;
  }
}

bool JpegBitReader::Restart() {
  for (; data_.size() >= 2; data_ = data_.subspan(1)) {
    const uint8_t marker = data_[1];
    if (data_[0] != kJpegMarkerPrefix || marker == kJpegStuffing || marker == kJpegMarkerPrefix) {
      continue;
    }
    // Another marker stays unread, so Refill keeps stopping at it.
    if (!IsJpegRestart(marker)) break;
    *this = JpegBitReader(data_.subspan(2));
    return true;
  }
  return false;
}

void JpegBuildHuffmanTable(ByteReader& in, size_t most_codes, JpegHuffmanTable& table) {
  const auto counts = in.Read<std::array<uint8_t, Table::kLongestCode>>();
  const ByteView symbols = in.Take(std::accumulate(counts.begin(), counts.end(), size_t{0}));
  if (!in.ok() || symbols.size() > most_codes) return in.Fail();

  table = {};
  CopyBytes(table.symbols, symbols);
  uint32_t code = 0;
  uint32_t index = 0;
  for (uint8_t length = 1; length <= Table::kLongestCode; ++length, code <<= 1) {
    // Codes of one length are consecutive, so one difference serves them all. With two codes of
    // length 2 and three of length 3, the latter are 4 to 6, the bias is 4 - 2 = 2, and code 5 has
    // index 3.
    table.index_bias[length] = code - index;
    table.code_limit[length] = code + counts[length - 1];
    // A short code beyond this limit would be written past the look-up table.
    if (table.code_limit[length] > uint32_t{1} << length) return in.Fail();
    for (; code < table.code_limit[length]; ++code, ++index) {
      if (length > Table::kLookupBits) continue;
      const int spare_bits = Table::kLookupBits - length;
      // Code 01 fills entries 64 to 127, so it is found whatever bits follow.
      std::fill_n(&table.lookup[code << spare_bits], 1 << spare_bits,
                  Table::Code{length, symbols[index]});
    }
  }
}

JpegCoefficient JpegHuffmanDecode(JpegBitReader& bits, const JpegHuffmanTable& table) {
  bits.Prepare();
  Table::Code code = table.lookup[bits.Peek(Table::kLookupBits)];
  if (code.length == 0) code = FindLongCode(table, bits.Peek(Table::kLongestCode));
  bits.Drop(code.length);

  const int size = code.symbol & 0xF;
  // No value bits follow, and Peek cannot take 0 bits: it would shift by 64.
  if (size == 0) return {code.symbol, 0};
  // With size 3, the bits 101 give 5, and 010 gives 2 - 8 + 1 = -5.
  const auto value = static_cast<int>(bits.JpegReadBits(size));
  // The lower half of the range stands for the negative values.
  return {code.symbol, value >> (size - 1) != 0 ? value : value - (1 << size) + 1};
}

}  // namespace orvo
