/*
 * Decodes sample bitmaps and compares them byte for byte with stored references, then feeds the
 * decoder damaged and shortened files. The fake firmware counts allocations and makes chosen ones
 * fail, which shows when memory is asked for and who gives it back.
 */
#include "core/image/bmp.h"

#include <filesystem>
#include <fstream>

#include "core/image/bmp_format.h"
#include "platform/uefi/byte_writer.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using BmpTest = FirmwareTest;
using std::filesystem::path;

// A file that cannot be opened gives no bytes and no error of its own.
Bytes Sample(const path& name) {
  std::ifstream file(ORVO_BMP_SAMPLES / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(BmpTest, EveryKindOfFileEqualsTheReference) {
  size_t compared = 0;
  for (path file : std::filesystem::directory_iterator(ORVO_BMP_SAMPLES)) {
    if (file.extension() != ".bmp") continue;
    SCOPED_TRACE(file);
    Bitmap bitmap;
    ASSERT_EQ(DecodeBmpImage(Sample(file), bitmap), EFI_SUCCESS);
    EXPECT_EQ(bitmap.height(), 5);
    // The extension is replaced in the loop's own copy of the path, so this must come after the
    // bitmap has been read.
    EXPECT_EQ(ToBytes(ElementBytes(bitmap.pixels())), Sample(file.replace_extension("bgrx")));
    ++compared;
  }
  // Without the count, a folder with no samples would pass.
  EXPECT_EQ(compared, 32);
}

TEST_F(BmpTest, AHeaderThatCannotBeHonouredIsRefusedBeforeAnyAllocation) {
  // Each value overwrites four bytes, even where the field is shorter: 'B' at offset 0 also clears
  // the second letter of the signature.
  const struct {
    const char* fault;
    size_t offset;
    int32_t value;
  } cases[] = {
      {"signature", 0, 'B'},       {"pixels beyond the end", 10, -1},
      {"no width", 18, 0},         {"wider than its data", 18, 100'000'000},
      {"top-down", 22, -5},        {"higher than its data", 22, 6},
      {"16 bits a pixel", 28, 16}, {"compressed", 30, 1},
  };
  for (const auto& [fault, offset, value] : cases) {
    Bytes file = Sample("RGB_3.bmp");
    CopyBytes(Clip(MutableBytes(file), offset), BytesOf(value));
    Bitmap bitmap;
    EXPECT_EQ(DecodeBmpImage(file, bitmap), EFI_UNSUPPORTED) << fault;
  }
  EXPECT_EQ(firmware.faults.calls(Service::kAllocatePool), 0);
}

TEST_F(BmpTest, AnIndexPastTheColourTableIsBlackNotThePixelsOwnBytes) {
  constexpr Pixel kRed{.Red = 0xFF};
  ByteWriter file;
  file.Write(bmp::FileHeader{
      .signature = bmp::kSignature,
      .pixel_offset = sizeof(bmp::FileHeader) + sizeof(bmp::InfoHeader) + sizeof(Pixel)});
  file.Write(bmp::InfoHeader{sizeof(bmp::InfoHeader), 2, 1, 1, 8});
  file.Write(kRed);
  // Two pixels with the indices 0 and 1, then two bytes of padding. The table has one colour, so
  // an unchecked index 1 would take these same four bytes for a colour.
  file.Append(Bytes{0, 1, 0x77, 0x77});
  Bitmap bitmap;
  ASSERT_EQ(DecodeBmpImage(file.Take(), bitmap), EFI_SUCCESS);
  EXPECT_THAT(bitmap.pixels(), testing::ElementsAre(kRed, Pixel{}));
}

TEST_F(BmpTest, OnlyTheLastPaddingMayBeMissing) {
  constexpr size_t kPadding = 3;
  const Bytes file = Sample("RGB_3.bmp");
  for (size_t size = 0; size <= file.size(); ++size) {
    Bitmap bitmap;
    // The three bytes of padding that end the last row may be missing. In a file of 100 bytes, 96
    // would be refused and 97 accepted.
    EXPECT_EQ(DecodeBmpImage(ToBytes(ByteView(file).first(size)), bitmap),
              size + kPadding < file.size() ? EFI_UNSUPPORTED : EFI_SUCCESS);
  }
}

TEST_F(BmpTest, APictureOfAScreenTakesPagesThatAreBlackAndGoBack) {
  constexpr uint32_t kWidth = 1024;
  Bitmap small = Bitmap::Allocate(kWidth, 2);
  // At four bytes a pixel this is 3 MiB and comes from pages, while the 8 KiB of the small one
  // come from the pool.
  Bitmap screen = Bitmap::Allocate(kWidth, 768);
  ASSERT_TRUE(screen);
  EXPECT_EQ(firmware.faults.calls(Service::kAllocatePages), 1);
  EXPECT_EQ(screen.height(), 768);
  EXPECT_TRUE(std::ranges::all_of(screen.pixels(), [](Pixel pixel) { return pixel == Pixel{}; }));

  // Each owner gives back its own kind of block as it is replaced.
  small = std::move(screen);
  EXPECT_EQ(small.height(), 768);
  small = Bitmap::Allocate(kWidth, 3);
  EXPECT_EQ(small.height(), 3);
  // One live block means that the first small bitmap was freed when the screen was moved into it.
  EXPECT_EQ(firmware.pool.live_blocks(), 1);

  firmware.faults.FailNext(Service::kAllocatePages, EFI_OUT_OF_RESOURCES);
  EXPECT_FALSE(Bitmap::Allocate(kWidth, 768));
}

TEST_F(BmpTest, AnEmptyPoolLeavesTheBitmapAlone) {
  Bitmap bitmap = Bitmap::Allocate(7, 2);
  // The failure is set up after the bitmap has its own memory, so it strikes the decoder's
  // request. The old picture must survive it.
  firmware.faults.FailNext(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(DecodeBmpImage(Sample("P_10.bmp"), bitmap), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(bitmap.width(), 7);
}

}  // namespace
}  // namespace orvo::test
