/*
 * Encodes pictures with libjpeg as the tests run, decodes them with both of our decoders and
 * compares the results with libjpeg's own decoding. The decoders work with whole numbers of their
 * own, so pixels are compared within tolerances. Other tests patch, join or shorten the encoded
 * files to see what each decoder refuses, and the bit reader is also tested alone.
 */
#include "core/image/jpeg.h"

#include <cstdlib>

#include "core/image/jpeg_entropy.h"
#include "platform/uefi/byte_writer.h"
#include "tests/host/image/reference_jpeg.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using JpegTest = FirmwareTest;

// Levels per channel. Our transform truncates at each stage, samples are not clamped before they
// become colours, and our colour factors are only near the standard ones.
constexpr double kMeanTolerance = 2.5;
constexpr int kWorstTolerance = 40;

// The sum runs over three channels of each pixel, so 100 pixels may be off by 750 levels in all.
// Two empty pictures fail, since 0 / 0 is not a number and compares false.
template <typename PixelType>
void ExpectClose(std::span<PixelType> pixels, std::span<const RgbPixel> reference) {
  // The loop indexes both spans by the size of the first, so unequal sizes must stop here.
  ASSERT_EQ(pixels.size(), reference.size());
  double sum = 0;
  int worst = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    for (const int error : {pixels[i].Red - reference[i].Red, pixels[i].Green - reference[i].Green,
                            pixels[i].Blue - reference[i].Blue}) {
      sum += std::abs(error);
      worst = std::max(worst, std::abs(error));
    }
  }
  EXPECT_LE(sum / static_cast<double>(3 * pixels.size()), kMeanTolerance);
  EXPECT_LE(worst, kWorstTolerance);
}

void ExpectBothDecode(ByteView file, const std::vector<RgbPixel>& reference) {
  Bitmap post;
  RgbBitmap library;
  ASSERT_EQ(DecodeJpegImage(file, post), EFI_SUCCESS);
  ASSERT_EQ(JpegRgbDecode(file, library), EFI_SUCCESS);
  ExpectClose(post.pixels(), reference);
  ExpectClose(library.pixels(), reference);
}

void ExpectBothRefuse(ByteView file) {
  Bitmap post;
  RgbBitmap library;
  EXPECT_EQ(DecodeJpegImage(file, post), EFI_UNSUPPORTED);
  EXPECT_EQ(JpegRgbDecode(file, library), EFI_UNSUPPORTED);
  // A refusal must not leave a partial picture behind.
  EXPECT_FALSE(post || library);
}

// Gives the offset of the first such pair of bytes, wherever it stands, or the file's size when
// there is none.
size_t Find(const Bytes& file, uint8_t marker) {
  const std::array<uint8_t, 2> wanted = {kJpegMarkerPrefix, marker};
  return std::search(file.begin(), file.end(), wanted.begin(), wanted.end()) - file.begin();
}

// The length counts its own two bytes but not the marker.
Bytes Segment(uint8_t marker, ByteView data) {
  return ByteWriter().U8(kJpegMarkerPrefix).U8(marker).BigU16(data.size() + 2).Append(data).Take();
}

// Makes one segment of all those of a kind, which follow each other.
Bytes Joined(const Bytes& file, uint8_t marker) {
  // The file must hold at least one segment of the kind. The reader stands at a segment's prefix
  // on each turn, so the byte after it tells whether the run goes on.
  const size_t first = Find(file, marker);
  ByteReader in(file, first);
  ByteWriter tables;
  while (file[in.position() + 1] == marker) {
    in.Skip(2);
    // The length read includes its own two bytes, which have been passed by then.
    tables.Append(in.Take(in.BigU16() - 2));
  }
  return ByteWriter()
      .Append(ByteView(file).first(first))
      .Append(Segment(marker, tables.bytes()))
      .Append(in.Rest())
      .Take();
}

TEST_F(JpegTest, BothDecodersComeCloseToTheReference) {
  // Widths such as 17 and 9 leave the last block partly outside the picture, so its surplus
  // samples must be cut off.
  const JpegRecipe recipes[] = {
      {},
      {.width = 64, .quality = 30},
      {.width = 17, .height = 1},
      {.width = 640, .height = 480, .quality = 100, .own_huffman_tables = true},
      {.horizontal_sampling = 1, .vertical_sampling = 1},
      {.width = 9, .height = 23, .horizontal_sampling = 1, .vertical_sampling = 1, .quality = 100},
  };
  for (const JpegRecipe& recipe : recipes) {
    SCOPED_TRACE(&recipe - recipes);
    const Bytes file = EncodeJpeg(recipe);
    ExpectBothDecode(file, DecodeWithReference(file));
  }
}

TEST_F(JpegTest, TablesMayShareASegmentAndAThumbnailIsPassedOver) {
  Bytes file = Joined(Joined(EncodeJpeg({}), kJpegQuantizationTables), kJpegHuffmanTables);
  // The thumbnail is a whole JPEG file with markers and tables of its own. A decoder that searched
  // for markers, and did not step over the segment by its length, would take those tables for the
  // picture's.
  const Bytes thumbnail = Segment(kJpegFirstApplication + 1, EncodeJpeg({.width = 8, .height = 8}));
  // Placed before the first quantization table, it leaves the JFIF header at the front, which the
  // library decoder insists on.
  file.insert(file.begin() + Find(file, kJpegQuantizationTables), thumbnail.begin(),
              thumbnail.end());
  ExpectBothDecode(file, DecodeWithReference(file));
}

TEST_F(JpegTest, OnlyThePostDecoderTakesRestartsAndFilesWithoutAJfifHeader) {
  // An interval of 5 falls in the middle of a row of blocks, and one of 1 restarts after each
  // block.
  for (const JpegRecipe& recipe :
       {JpegRecipe{.restart_interval = 1}, {.restart_interval = 5}, {.jfif = false}}) {
    const Bytes file = EncodeJpeg(recipe);
    Bitmap post;
    RgbBitmap library;
    ASSERT_EQ(DecodeJpegImage(file, post), EFI_SUCCESS);
    EXPECT_EQ(post.width(), recipe.width);
    ExpectClose(post.pixels(), DecodeWithReference(file));
    EXPECT_EQ(JpegRgbDecode(file, library), EFI_UNSUPPORTED);
  }
}

TEST_F(JpegTest, OtherKindsOfFileAreRefused) {
  // This leaves the colours halved across but not down, which lies between the two samplings that
  // are accepted.
  ExpectBothRefuse(EncodeJpeg({.vertical_sampling = 1}));
  ExpectBothRefuse(EncodeJpeg({.progressive = true}));
  ExpectBothRefuse(EncodeJpeg({.horizontal_sampling = 1, .vertical_sampling = 1, .gray = true}));
}

TEST_F(JpegTest, AFileThatIsCutShortIsRefused) {
  const Bytes file = EncodeJpeg({.width = 20, .height = 20});
  // The POST decoder does not need the end marker.
  for (size_t size = 0; size < file.size() - 2; ++size) {
    SCOPED_TRACE(size);
    ExpectBothRefuse(ToBytes(ByteView(file).first(size)));
  }
}

TEST_F(JpegTest, FalseSizesAndCodeCountsAreRefusedBeforeAnyAllocation) {
  // Both offsets count from the marker's prefix: two bytes of marker, two of length, and one for
  // the sample precision or the table's number.
  constexpr size_t kHeightAndWidth = 5;
  constexpr size_t kCounts = 5;
  const struct {
    uint8_t marker;
    size_t offset;
    Bytes patch;
  } cases[] = {
      {kJpegBaselineFrame, kHeightAndWidth, {0x70, 0x00, 0x70, 0x00}},
      {kJpegBaselineFrame, kHeightAndWidth, {0x00, 0x00}},
      {kJpegHuffmanTables, kCounts, {3, 0, 3}},  // Three codes of one bit.
      {kJpegHuffmanTables, kCounts, {0, 1, 200}},
  };
  // The patches are a picture of 28672 by 28672, a height of zero, and two impossible code tables.
  // One bit allows two codes, and after one code of two bits at most six of three bits are left,
  // not 200.
  for (const auto& [marker, offset, patch] : cases) {
    Bytes file = EncodeJpeg({});
    CopyBytes(Clip(MutableBytes(file), Find(file, marker) + offset), patch);
    ExpectBothRefuse(file);
  }
  EXPECT_EQ(firmware.faults.calls(Service::kAllocatePool), 0);
}

TEST_F(JpegTest, DamageEndsAtTheNextRestart) {
  // 100 pixels in blocks of 16 need seven blocks, so there is a restart at the end of each row of
  // blocks.
  constexpr size_t kMcusInARow = 7;
  constexpr size_t kFirstMcuRow = size_t{100} * 16;
  Bytes file = EncodeJpeg({.restart_interval = kMcusInARow});
  const std::vector<RgbPixel> reference = DecodeWithReference(file);
  // A run of ones is no code in any table.
  const size_t damaged = Find(file, kJpegStartOfScan) + 20;
  // Each 0xFF is followed by a zero so that it reads as data and not as a marker.
  CopyBytes(Clip(MutableBytes(file), damaged), Bytes{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0});
  Bitmap bitmap;
  ASSERT_EQ(DecodeJpegImage(file, bitmap), EFI_SUCCESS);
  // The first 16 lines are left out, as they hold the damage. All below them must be as good as in
  // a whole file.
  ExpectClose(bitmap.pixels().subspan(kFirstMcuRow), std::span(reference).subspan(kFirstMcuRow));
}

TEST(JpegBitReaderTest, AStuffedPrefixIsDataAndAMarkerEndsTheBits) {
  const auto read_sixteen = [](JpegBitReader& bits) {
    uint32_t read = 0;
    // Bits come highest first, so shifting them in rebuilds the bytes in order.
    for (int i = 0; i < 16; ++i) read = read << 1 | bits.JpegReadBit();
    return read;
  };
  const Bytes before_marker = {0xA5, kJpegMarkerPrefix, kJpegStuffing, kJpegMarkerPrefix,
                               kJpegEndOfImage};
  JpegBitReader bits(before_marker);
  EXPECT_EQ(read_sixteen(bits), 0xA5FF);
  // At a marker the reader goes on giving zeros and does not report that it ran out. It does so
  // below, where the bytes simply end: 0xA5 is filled up to 0xA500.
  EXPECT_EQ(read_sixteen(bits), 0);
  EXPECT_FALSE(bits.ran_out());

  const Bytes cut_short = {0xA5};
  JpegBitReader short_bits(cut_short);
  EXPECT_EQ(read_sixteen(short_bits), 0xA500);
  EXPECT_TRUE(short_bits.ran_out());
}

TEST_F(JpegTest, AnEmptyPoolIsReported) {
  Bitmap bitmap;
  firmware.faults.FailNext(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(DecodeJpegImage(EncodeJpeg({}), bitmap), EFI_OUT_OF_RESOURCES);
}

}  // namespace
}  // namespace orvo::test
