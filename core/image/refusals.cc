#include "core/image/refusals.h"

#include "core/image/bmp.h"
#include "core/image/bmp_format.h"
#include "core/image/jpeg.h"
#include "core/image/jpeg_markers.h"

namespace orvo {
namespace {

constexpr uint16_t kHighColorDepth = 16;

const char* BmpKind(ByteView file) {
  ByteReader in(file);
  in.Read<bmp::FileHeader>();
  const auto info = in.Read<bmp::InfoHeader>();
  if (!in.ok()) return "a BMP cut short in its headers";
  if (info.compression == bmp::kRunLength8 || info.compression == bmp::kRunLength4) {
    return "a run-length coded BMP";
  }
  if (info.depth == kHighColorDepth) return "a 16-bit BMP";
  switch (info.compression) {
    case bmp::kUncompressed:
      break;
    case bmp::kBitFields:
    case bmp::kAlphaBitFields:
      return "a BMP with bit fields";
    case bmp::kEmbeddedJpeg:
    case bmp::kEmbeddedPng:
      return "a BMP that holds a JPEG or PNG file";
    default:
      return "a BMP of an unknown compression";
  }
  if (!bmp::IsTakenDepth(info.depth)) return "a BMP of an unknown depth";
  if (static_cast<int32_t>(info.height) < 0) return "a top-down BMP";
  return "an empty, too large or short BMP";
}

// The frames that a file may have beside the baseline one. Each is that plus one of these.
enum JpegFrameKind : uint8_t {
  kExtendedFrame = 1,
  kProgressiveFrame = 2,
  kLosslessFrame = 3,
  kFirstHierarchicalFrame = 5,
  kLastHierarchicalFrame = 7,
  kFirstArithmeticFrame = 9,
  kLastArithmeticFrame = 0xF,
};

constexpr uint8_t kGreyscaleComponents = 1;

// Of the markers from the baseline frame's to the last frame's, every fourth after the first opens
// tables, not a frame.
constexpr bool IsFrameMarker(uint8_t marker) {
  const int kind = marker - kJpegBaselineFrame;
  return kind >= 0 && kind <= kLastArithmeticFrame && (kind == 0 || kind % 4 != 0);
}

const char* FrameKind(uint8_t kind, ByteView header) {
  if (kind >= kFirstArithmeticFrame && kind <= kLastArithmeticFrame) {
    return "an arithmetic-coded JPEG";
  }
  if (kind == kExtendedFrame) return "an extended-sequential JPEG";
  if (kind == kProgressiveFrame) return "a progressive JPEG";
  if (kind == kLosslessFrame) return "a lossless JPEG";
  if (kind >= kFirstHierarchicalFrame && kind <= kLastHierarchicalFrame) {
    return "a hierarchical JPEG";
  }
  ByteReader in(header);
  const uint8_t precision = in.U8();
  in.Skip(2 * sizeof(uint16_t));
  const uint8_t components = in.U8();
  if (!in.ok()) return "a JPEG cut short in its frame header";
  if (precision != kJpegSampleBits) return "a JPEG of more than 8 bits a sample";
  if (components == kGreyscaleComponents) return "a greyscale JPEG";
  if (components != kJpegComponentCount) return "a JPEG of other than three components";
  if (!IsTakenSampling(in.Read<JpegFrameComponents>()) && in.ok()) {
    return "a JPEG whose chroma is neither whole (4:4:4) nor halved both ways (4:2:0)";
  }
  return "a damaged, cut short or too large JPEG";
}

constexpr size_t kJpegMarkerSize = 2;

// Walks the segments up to the frame's; whatever the frame is, the decoder refused the file.
const char* JpegKind(ByteView file) {
  ByteReader in(file);
  in.Skip(kJpegMarkerSize);
  while (in.U8() == kJpegMarkerPrefix && in.ok()) {
    const uint8_t marker = in.U8();
    const ByteView segment = in.Take(size_t{in.BigU16()} - sizeof(uint16_t));
    if (!in.ok()) break;
    if (IsFrameMarker(marker)) return FrameKind(marker - kJpegBaselineFrame, segment);
    if (marker == kJpegStartOfScan) break;
  }
  return "a damaged or cut short JPEG";
}

}  // namespace

const char* RefusedImageKind(ByteView file) {
  if (IsBmp(file)) return BmpKind(file);
  if (IsJpeg(file)) return JpegKind(file);
  return "neither a BMP nor a JPEG file";
}

}  // namespace orvo
