#include "core/image/jpeg_markers.h"

namespace orvo {
namespace {

constexpr size_t kMostQuantizationSegments = 2;
constexpr size_t kMostHuffmanSegments = 4;

// Flags beside the number in the byte that opens a table.
constexpr uint8_t kAcTable = 0x10;
constexpr uint8_t kWideQuantization = 0x10;

// The length counts itself.
ByteView TakeSegment(ByteReader& in) { return in.Take(size_t{in.BigU16()} - sizeof(uint16_t)); }

// Gathers a frame from its segments.
class FrameBuilder {
 public:
  // False when the segment rules the file out. Those that say nothing of the picture are ignored.
  bool Add(uint8_t marker, ByteView segment) {
    ByteReader in(segment);
    if (marker == kJpegBaselineFrame) ReadFrameHeader(in);
    if (marker == kJpegRestartInterval) frame_.restart_interval = in.BigU16();
    if (marker == kJpegStartOfScan && in.U8() != kJpegComponentCount) in.Fail();
    if (marker == kJpegQuantizationTables || marker == kJpegHuffmanTables) {
      JpegLoadTables(marker, in);
    }
    return in.ok();
  }

  std::optional<JpegFrame> Finish(ByteView scan) {
    if (found_ != kEverything) return std::nullopt;
    frame_.scan = scan;
    return frame_;
  }

 private:
  // The bit of a table for the chroma lies above that of the one for the luminance.
  enum Found { kQuantization = 1, kDc = 1 << 2, kAc = 1 << 4, kHeader = 1 << 6 };
  static constexpr int kEverything = 2 * kHeader - 1;

  void ReadFrameHeader(ByteReader& in) {
    const uint8_t precision = in.U8();
    frame_.height = in.BigU16();
    frame_.width = in.BigU16();
    const uint8_t count = in.U8();
    const auto components = in.Read<JpegFrameComponents>();
    if (precision != kJpegSampleBits || count != kJpegComponentCount ||
        !IsTakenSampling(components)) {
      in.Fail();
    }
    frame_.sampling =
        components[0].sampling == kJpegTwoByTwo ? JpegSampling::k420 : JpegSampling::k444;
    found_ |= kHeader;
  }

  void JpegLoadTables(uint8_t marker, ByteReader& in) {
    if (marker == kJpegQuantizationTables) {
      if (++quantization_segments_ > kMostQuantizationSegments) in.Fail();
      while (!in.at_end()) ReadQuantizationTable(in);
    } else {
      if (++huffman_segments_ > kMostHuffmanSegments) in.Fail();
      while (!in.at_end()) ReadHuffmanTable(in);
    }
  }

  void ReadQuantizationTable(ByteReader& in) {
    const uint8_t id = in.U8();
    const ByteView table = in.Take(id & kWideQuantization ? 2 * kJpegBlockSize : kJpegBlockSize);
    if (JpegComponentTables* tables = Claim(kQuantization, id)) {
      CopyBytes(tables->quantization, table);
    }
  }

  void ReadHuffmanTable(ByteReader& in) {
    const uint8_t id = in.U8();
    const bool ac = id & kAcTable;
    JpegHuffmanTable unused;
    JpegHuffmanTable* table = &unused;
    if (JpegComponentTables* tables = Claim(ac ? kAc : kDc, id & ~kAcTable)) {
      table = ac ? &tables->ac : &tables->dc;
    }
    JpegBuildHuffmanTable(in, ac ? JpegHuffmanTable::kMostAcCodes : JpegHuffmanTable::kMostDcCodes,
                          *table);
  }

  // Notes a table as found. Null for a number that no component uses.
  JpegComponentTables* Claim(Found kind, int number) {
    if (number > 1) return nullptr;
    found_ |= kind << number;
    return number == 0 ? &frame_.luminance : &frame_.chroma;
  }

  JpegFrame frame_;
  int found_ = 0;
  size_t quantization_segments_ = 0;
  size_t huffman_segments_ = 0;
};

bool IsBaselineSegment(uint8_t marker) {
  return marker == kJpegBaselineFrame || marker == kJpegHuffmanTables ||
         marker == kJpegQuantizationTables || marker == kJpegRestartInterval ||
         marker == kJpegStartOfScan || IsJpegRestart(marker) ||
         (marker >= kJpegFirstApplication && marker <= kJpegComment);
}

// The next marker that has a segment or ends the image. The reader fails when there is none.
uint8_t FindMarker(ByteReader& in) {
  for (uint8_t previous = 0; in.ok();) {
    const uint8_t byte = in.U8();
    if (previous == kJpegMarkerPrefix && byte >= kJpegBaselineFrame && byte <= kJpegComment &&
        byte != kJpegStartOfImage && !IsJpegRestart(byte)) {
      return byte;
    }
    previous = byte;
  }
  return kJpegEndOfImage;
}

bool HasEndMarker(ByteView scan) {
  constexpr std::array<uint8_t, 2> kEnd = {kJpegMarkerPrefix, kJpegEndOfImage};
  return std::search(scan.rbegin(), scan.rend(), kEnd.rbegin(), kEnd.rend()) != scan.rend();
}

bool IsJfifHeader(uint8_t marker, ByteView segment) {
  constexpr char kIdentifier[] = "JFIF";
  return marker == kJpegFirstApplication &&
         SameBytes(Clip(segment, 0, sizeof(kIdentifier)), BytesOf(kIdentifier));
}

}  // namespace

std::optional<JpegFrame> JpegParseMarkers(ByteView file) {
  FrameBuilder builder;
  ByteReader in(file);
  while (in.U8() == kJpegMarkerPrefix) {
    const uint8_t marker = in.U8();
    if (marker == kJpegStartOfImage) continue;
    if (!IsBaselineSegment(marker) || !builder.Add(marker, TakeSegment(in))) break;
    if (marker == kJpegStartOfScan) return builder.Finish(in.Rest());
  }
  return std::nullopt;
}

// Segments are stepped over whole: a thumbnail inside one has markers of its own.
std::optional<JpegFrame> JpegRgbParseMarkers(ByteView file) {
  FrameBuilder builder;
  bool jfif = false;
  ByteReader in(file);
  for (uint8_t marker = FindMarker(in); marker != kJpegEndOfImage; marker = FindMarker(in)) {
    const ByteView segment = TakeSegment(in);
    if (marker == kJpegRestartInterval || !builder.Add(marker, segment)) break;
    jfif = jfif || IsJfifHeader(marker, segment);
    if (marker != kJpegStartOfScan) continue;
    const ByteView scan = in.Rest();
    if (jfif && HasEndMarker(scan)) return builder.Finish(scan);
  }
  return std::nullopt;
}

}  // namespace orvo
