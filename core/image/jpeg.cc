/*
 * Decodes a frame into a new bitmap, one MCU at a time, from left to right and top to bottom. The
 * two public decoders parse the markers in their own ways and then share JpegDecodeFrame, which
 * moves the result to the caller's bitmap only on success. The bit position and the DC predictors
 * live in McuReader and carry over from block to block, so no MCU can be skipped or read out of
 * order.
 */
#include "core/image/jpeg.h"

#include "core/image/jpeg_blocks.h"
#include "core/image/jpeg_markers.h"

namespace orvo {
namespace {

// A minimum coded unit: one block of each chroma component, and the luminance that they cover.
struct JpegMcu {
  std::array<JpegBlock, 4> luminance;
  JpegBlock blue_chroma;
  JpegBlock red_chroma;
};

// How many luminance blocks an MCU has along each side.
size_t BlocksAcross(JpegSampling sampling) { return sampling == JpegSampling::k420 ? 2 : 1; }

size_t RoundUp(size_t value, size_t unit) { return (value + unit - 1) / unit * unit; }

// A few bytes of header must not make us allocate and fill gigabytes.
bool SizeIsCredible(const JpegFrame& frame) {
  constexpr size_t kLargestMcuSide = 2 * kJpegBlockSide;
  // A block takes at least one DC code and one AC code, each of a bit or more. A 1000 x 1000
  // picture in 4:2:0 has 63 x 63 MCUs of 6 blocks, so its scan must have at least 5954 bytes.
  constexpr size_t kLeastBitsInBlock = 2;
  const size_t across = BlocksAcross(frame.sampling);
  const size_t side = across * kJpegBlockSide;
  const size_t mcus = RoundUp(frame.width, side) / side * (RoundUp(frame.height, side) / side);
  const size_t blocks = mcus * (across * across + 2);
  // A width or height of 0 gives no blocks and is refused here.
  return blocks != 0 && blocks * kLeastBitsInBlock <= frame.scan.size() * 8 &&
         RoundUp(frame.width, kLargestMcuSide) * RoundUp(frame.height, kLargestMcuSide) <
             kPixelCountLimit;
}

class McuReader {
 public:
  explicit McuReader(const JpegFrame& frame) : frame_(frame), bits_(frame.scan) {}

  bool ran_out() const { return bits_.ran_out(); }

  // Reads luminance row by row, then blue, then red, as the file stores them. The chroma
  // components share tables, but each has its own predictor.
  void JpegDecodeMcu(JpegMcu& mcu) {
    const size_t across = BlocksAcross(frame_.sampling);
    for (JpegBlock& block : std::span(mcu.luminance).first(across * across)) {
      JpegDecodeBlock(bits_, frame_.luminance, predictors_.luminance, block);
    }
    JpegDecodeBlock(bits_, frame_.chroma, predictors_.blue_chroma, mcu.blue_chroma);
    JpegDecodeBlock(bits_, frame_.chroma, predictors_.red_chroma, mcu.red_chroma);

    // The count is at least 1 here, so an interval of 0 never matches and means no restarts.
    if (++since_restart_ != frame_.restart_interval) return;
    since_restart_ = 0;
    if (bits_.Restart()) predictors_ = {};
  }

 private:
  struct Predictors {
    int16_t luminance = 0;
    int16_t blue_chroma = 0;
    int16_t red_chroma = 0;
  };

  const JpegFrame& frame_;
  JpegBitReader bits_;
  Predictors predictors_;
  size_t since_restart_ = 0;
};

// Stores what lies inside the picture of the MCU's block at (`column`, `row`). A chroma sample
// serves a square of `across` pixels each way.
template <typename PixelType>
void JpegStoreBlock(const JpegMcu& mcu, size_t across, size_t column, size_t row,
                    std::span<PixelType> pixels, size_t stride, size_t width, size_t height) {
  const JpegBlock& luminance = mcu.luminance[row * across + column];
  const size_t shift = across - 1;
  const size_t left = column * kJpegBlockSide;
  const size_t top = row * kJpegBlockSide;
  for (size_t y = top; y < std::min(top + kJpegBlockSide, height); ++y) {
    for (size_t x = left; x < std::min(left + kJpegBlockSide, width); ++x) {
      // In 4:2:0 the pixel at x = 5, y = 9 takes sample 13 of the lower left luminance block and
      // chroma sample 4 * 8 + 2 = 34.
      const size_t chroma = (y >> shift) * kJpegBlockSide + (x >> shift);
      pixels[y * stride + x] = JpegYCbCrToRgb<PixelType>(
          luminance[(y - top) * kJpegBlockSide + x - left] + kJpegLevelShift,
          mcu.blue_chroma[chroma], mcu.red_chroma[chroma]);
    }
  }
}

// False when the data ends before the picture does.
template <typename PixelType>
bool JpegDecodeMcus(const JpegFrame& frame, std::span<PixelType> pixels) {
  const size_t across = BlocksAcross(frame.sampling);
  const size_t side = across * kJpegBlockSide;
  McuReader reader(frame);
  JpegMcu mcu;
  for (size_t y = 0; y < frame.height; y += side) {
    for (size_t x = 0; x < frame.width; x += side) {
      reader.JpegDecodeMcu(mcu);
      if (reader.ran_out()) return false;
      for (size_t block = 0; block < across * across; ++block) {
        // The last two arguments are what remains right of and below the MCU's corner, which clips
        // the blocks that overhang the picture.
        JpegStoreBlock(mcu, across, block % across, block / across,
                       pixels.subspan(y * frame.width + x), frame.width, frame.width - x,
                       frame.height - y);
      }
    }
  }
  return true;
}

template <typename PixelType>
EFI_STATUS JpegDecodeFrame(const std::optional<JpegFrame>& frame, BasicBitmap<PixelType>& bitmap) {
  if (!frame || !SizeIsCredible(*frame)) return EFI_UNSUPPORTED;
  auto decoded = BasicBitmap<PixelType>::Allocate(frame->width, frame->height);
  if (!decoded) return EFI_OUT_OF_RESOURCES;
  if (!JpegDecodeMcus(*frame, decoded.pixels())) return EFI_UNSUPPORTED;
  bitmap = std::move(decoded);
  return EFI_SUCCESS;
}

}  // namespace

bool IsJpeg(ByteView file) {
  return file.size() >= 2 && file[0] == kJpegMarkerPrefix && file[1] == kJpegStartOfImage;
}

EFI_STATUS DecodeJpegImage(ByteView file, Bitmap& bitmap) {
  // JpegParseMarkers steps over a start-of-image marker but does not demand one, so the signature
  // is checked first.
  return IsJpeg(file) ? JpegDecodeFrame(JpegParseMarkers(file), bitmap) : EFI_UNSUPPORTED;
}

EFI_STATUS JpegRgbDecode(ByteView file, RgbBitmap& bitmap) {
  return JpegDecodeFrame(JpegRgbParseMarkers(file), bitmap);
}

}  // namespace orvo
