// The segments of a JPEG file: all that is needed before its picture can be decoded.
#pragma once

#include <array>
#include <optional>

#include "core/image/jpeg_blocks.h"

namespace orvo {

enum class JpegSampling { k444, k420 };

// The frame header's fields that the decoders take: 8 bits a sample, and three components.
inline constexpr uint8_t kJpegSampleBits = 8;
inline constexpr uint8_t kJpegComponentCount = 3;

struct JpegFrameComponent {
  uint8_t id;
  uint8_t sampling;  // The horizontal factor in the high half.
  uint8_t quantization_table;
};

inline constexpr uint8_t kJpegOneByOne = 0x11;
inline constexpr uint8_t kJpegTwoByTwo = 0x22;

using JpegFrameComponents = std::array<JpegFrameComponent, kJpegComponentCount>;

// Chroma at full resolution (4:4:4) or halved both ways (4:2:0).
constexpr bool IsTakenSampling(const JpegFrameComponents& components) {
  const auto [luminance, blue, red] = components;
  return blue.sampling == kJpegOneByOne && red.sampling == kJpegOneByOne &&
         (luminance.sampling == kJpegOneByOne || luminance.sampling == kJpegTwoByTwo);
}

// The tables numbered 0 serve the luminance and those numbered 1 the chroma, as is the custom; the
// file's own choice of tables is not read.
struct JpegFrame {
  uint16_t width = 0;
  uint16_t height = 0;
  JpegSampling sampling = JpegSampling::k444;
  uint16_t restart_interval = 0;  // In MCUs; 0 for none.
  JpegComponentTables luminance;
  JpegComponentTables chroma;
  ByteView scan;  // From the entropy-coded data to the end of the file.
};

// Segment must follow segment, and each must be one that a baseline file may have.
std::optional<JpegFrame> JpegParseMarkers(ByteView file);

// Passes over stray bytes and unknown segments, but wants a JFIF header, an end marker, and no
// restart interval.
std::optional<JpegFrame> JpegRgbParseMarkers(ByteView file);

}  // namespace orvo
