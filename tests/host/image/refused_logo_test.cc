// A logo that the decoders do not take leaves a black screen, and the log says why.
#include <filesystem>
#include <fstream>

#include "core/logo/image_drawing.h"
#include "tests/host/image/reference_jpeg.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using testing::HasSubstr;

class RefusedLogoTest : public FirmwareTest {
 protected:
  // What drawing the file logs.
  std::string Drawn(ByteView file, EFI_STATUS expected = EFI_UNSUPPORTED) {
    // Only text added after this point is returned, so one test can draw several files without an
    // earlier message satisfying a later check.
    const size_t logged = firmware.log.text().size();
    EXPECT_EQ(DrawImage(file, {ImageAlignment::kCenter}, ModeChange::kForbidden), expected);
    return firmware.log.text().substr(logged);
  }
};

Bytes MadeByImageMagick(std::string_view kind) {
  const auto name = std::filesystem::path(ORVO_BMP_SAMPLES) / "refused" / kind;
  std::ifstream file(name.string() + ".bmp", std::ios::binary);
  // A file that cannot be opened yields no bytes and no exception, so the check below names the
  // missing sample before its refusal is tested.
  Bytes bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_FALSE(bytes.empty()) << kind;
  return bytes;
}

TEST_F(RefusedLogoTest, TheLogSaysWhatKindOfFileWasRefused) {
  // The default recipe halves chroma both ways, which the next test shows is drawn. With
  // vertical_sampling at 1 and horizontal_sampling still at 2, chroma is halved in one direction,
  // which is neither of the two accepted layouts.
  const std::pair<Bytes, const char*> files[] = {
      {EncodeJpeg({.progressive = true}), "a progressive JPEG"},
      {EncodeJpeg({.horizontal_sampling = 1, .vertical_sampling = 1, .gray = true}),
       "a greyscale JPEG"},
      {EncodeJpeg({.arithmetic = true}), "an arithmetic-coded JPEG"},
      {EncodeJpeg({.vertical_sampling = 1}),
       "a JPEG whose chroma is neither whole (4:4:4) nor halved both ways (4:2:0)"},
      {MadeByImageMagick("run_length"), "a run-length coded BMP"},
      {MadeByImageMagick("16_bits"), "a 16-bit BMP"},
      {MadeByImageMagick("bit_fields"), "a BMP with bit fields"},
      {Bytes{'G', 'I', 'F', '8', '9', 'a'}, "neither a BMP nor a JPEG file"},
  };
  for (const auto& [file, kind] : files) {
    const std::string logged = Drawn(file);
    EXPECT_THAT(logged, HasSubstr(std::string("POST image not shown: it is ") + kind));
    EXPECT_THAT(logged, HasSubstr("baseline colour JPEG and uncompressed BMP"));
  }
}

TEST_F(RefusedLogoTest, AFileThatIsTakenLogsNothingAndAnEmptyPoolIsTold) {
  const Bytes file = EncodeJpeg({});
  EXPECT_EQ(Drawn(file, EFI_SUCCESS), "");
  // The same bytes were drawn a line earlier, so the failed allocation is the one thing that
  // differs. The comparison is with the whole message, so an extra line or a format hint meant for
  // refused files would fail it.
  firmware.faults.FailNext(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(Drawn(file, EFI_OUT_OF_RESOURCES), "POST image not shown: EFI_OUT_OF_RESOURCES\n");
}

}  // namespace
}  // namespace orvo::test
