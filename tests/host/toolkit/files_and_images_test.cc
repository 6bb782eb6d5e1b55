#include <SkStream.h>

#include "platform/uefi/load_file.h"
#include "tests/host/toolkit/probe.h"
#include "tests/support/fake_drive.h"
#include "tests/support/png.h"
#include "toolkit/files/file_stream.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/images/image_decoder.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

std::string ReadAll(const std::unique_ptr<FileObject>& file) {
  if (!file) return "no file";
  std::string text(file->size - file->position, '\0');
  size_t count = 0;
  ReadFileObject(*file, {reinterpret_cast<uint8_t*>(text.data()), text.size()}, count);
  return text.substr(0, count);
}

Bytes BytesOfText(std::string_view text) { return {text.begin(), text.end()}; }

class FileTest : public FirmwareTest {
 protected:
  FileTest() {
    first.files[u"\\a"] = BytesOfText("first");
    second.files[u"\\a"] = BytesOfText("second");
    second.files[u"\\b1"] = BytesOfText("only second");
  }
  ~FileTest() override { EXPECT_EQ(first.open_files + second.open_files, 0); }

  FakeDrive first{u"USB DRIVE"};
  FakeDrive second{u"fs0 impostor"};
};

TEST_F(FileTest, PathsNameTheirDevices) {
  const std::pair<std::string, std::string> cases[] = {
      {"fs0:\\a", "first"},
      {"FS1:\\a", "second"},
      {"fs:\\b1", "only second"},
      {"USB_DRIVE:\\a", "first"},
      {"USB:\\a", "first"},
      {"fs0_i:\\a", "second"},
      {"fs1:", ""},
      {"fs2:\\a", "no file"},
      {"fs0:\\b1", "no file"},
      {"usb:\\a", "no file"},
      {":\\a", "no file"},
      {"\\a", "no file"},
      {"ARCHIVE:10", "no file"},
      {"fs4294967296:\\a", "no file"},
  };
  for (const auto& [path, content] : cases)
    EXPECT_EQ(ReadAll(OpenFileByPath(path)), content) << path;

  static constexpr char kMemory[] = "0123456789";
  char path[40];
  std::snprintf(path, sizeof(path), "a:%zx:4", reinterpret_cast<uintptr_t>(kMemory + 2));
  EXPECT_EQ(ReadAll(OpenFileByPath(path)), "2345");
}

TEST_F(FileTest, NamesAreSearchedOnEveryFileSystem) {
  const std::pair<std::string, std::string> cases[] = {
      {"file://a", "first"},
      {"FILE://b1", "only second"},
      {"file://fs1:\\a", "second"},
      {"file://a:0:8", "no file"},
      {"a", "no file"},
  };
  for (const auto& [name, content] : cases) {
    const std::unique_ptr<FileStream> stream = OpenFileByName(name);
    EXPECT_EQ(stream ? ReadAll(stream->file) : "no file", content) << name;
  }
}

TEST_F(FileTest, ReadsAndSeeksStayWithinTheFileAndReportTheirTrueCount) {
  const std::unique_ptr<FileStream> stream = OpenFileByName("file://b1");
  Bytes bytes(12);
  EXPECT_EQ(FileStreamRead(*stream, bytes), 0);
  EXPECT_EQ(FileStreamSeek(*stream, 7, SeekOrigin::kStart), EFI_SUCCESS);
  EXPECT_EQ(FileStreamSeek(*stream, -2, SeekOrigin::kCurrent), EFI_SUCCESS);
  for (const int64_t outside : {int64_t{7}, int64_t{-6}, INT64_MIN}) {
    EXPECT_EQ(FileStreamSeek(*stream, outside, SeekOrigin::kCurrent), EFI_NOT_FOUND);
  }
  second.longest_read = 2;
  EXPECT_EQ(FileStreamRead(*stream, std::span(bytes).first(6)), 2);
  second.longest_read = SIZE_MAX;
  EXPECT_EQ(ReadAll(stream->file), "cond");

  SkFILEStream through_skia("file://b1");
  EXPECT_EQ(through_skia.skip(5), 5);
  EXPECT_EQ(through_skia.read(bytes.data(), bytes.size()), 6);
  EXPECT_TRUE(bytes[0] == 's' && through_skia.isAtEnd());
}

TEST_F(FileTest, ALoadFileDeviceIsReadFromThePosition) {
  struct Loader {
    static EFI_STATUS EFIAPI Load(EFI_LOAD_FILE_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, bool,
                                  size_t* size, void* data) {
      return ReturnBytes(BytesOfText("loaded"), size, data);
    }
  };
  static EFI_LOAD_FILE_PROTOCOL loader{Loader::Load};
  firmware.protocols.Provide(&loader);
  const std::unique_ptr<FileObject> file = OpenFileByPath("l0:");
  SeekFileObject(*file, 2, SeekOrigin::kStart);
  EXPECT_EQ(ReadAll(file), "aded");
}

class ImageTest : public GuiTest {
 protected:
  static Bytes Png(Color color) { return EncodePng(std::vector<Color>(4, color), 2); }

  static Color ColorOf(const SkBitmap& picture) {
    const SkAutoLockPixels lock(picture);
    return picture.getColor(1, 1);
  }

  CImageCache& cache = CImageCache::Instance();
  FakeDrive drive;
};

TEST_F(ImageTest, APictureIsDecodedOnceAndAMissingOneTriedAgain) {
  drive.files[u"\\invalid.png"] = Png(kRed);
  EXPECT_EQ(ColorOf(cache.GetByPath("file://late.png")), kRed);
  EXPECT_EQ(ColorOf(cache.GetById(static_cast<Image>(9999))), kRed);
  drive.files[u"\\late.png"] = Png(0x8000FF00);
  const SkBitmap late = cache.GetByPath("file://late.png");
  EXPECT_EQ(ColorOf(late), 0x8000FF00);
  drive.files.clear();
  EXPECT_EQ(cache.GetByPath("file://late.png").pixelRef(), late.pixelRef());

  constexpr EFI_GUID kFile = Guid("11111111-2222-3333-4444-555555555555");
  firmware.volume.AddRawFile(kFile, Png(kBlue));
  EXPECT_TRUE(cache.GetById(ImageReference::File(kFile)).isOpaque());
  EXPECT_EQ(ColorOf(cache.GetById(ImageReference::File(kFile))), kBlue);
}

TEST_F(ImageTest, WithoutAPlaceholderAMissingPictureDrawsNothing) {
  CViewNode& view = AddBlock(root(), {0, 0, 20, 20}, kBlue);
  view.ShowImage(static_cast<Image>(9999));
  EXPECT_EQ(view.GetImage().width(), 0);
  EXPECT_EQ(CountPixels(view.GetBounds(), kBlue), 400);
}

TEST_F(ImageTest, AReplacedMemoryPictureStaysWithTheViewThatHasIt) {
  CViewNode& old_view = AddBlock(root(), {0, 0, 2, 2});
  CViewNode& new_view = AddBlock(root(), {10, 0, 12, 2});
  for (const auto& [view, color] : {std::pair(&old_view, kRed), std::pair(&new_view, kGreen)}) {
    view->SetImageFromMemory(ElementBytes(std::vector<Color>(3, color)), kGuiFontFiles[0]);
    view->SetShowImage(true);
  }
  EXPECT_EQ(CountPixels(old_view.GetBounds(), kRed), 3);
  EXPECT_EQ(CountPixels(new_view.GetBounds(), kGreen), 3);
}

TEST_F(FirmwareTest, FramesOfASequenceAreAskedForByTheirIndex) {
  static std::vector<int> frames;
  struct Board {
    static EFI_STATUS EFIAPI Single(const EFI_GUID*, uint16_t, const uint8_t**, size_t*) {
      frames.push_back(-1);
      return EFI_NOT_FOUND;
    }
    static EFI_STATUS EFIAPI Frame(const EFI_GUID*, uint16_t, uint32_t, uint32_t frame,
                                   const uint8_t**, size_t*) {
      frames.push_back(static_cast<int>(frame));
      return EFI_NOT_FOUND;
    }
  };
  static ImageResourceProtocol board{.GetImage = Board::Single, .GetSequenceImage = Board::Frame};
  firmware.protocols.Provide(&board);
  frames.clear();
  for (const int id : {2384, 2400, 2415, 2444, 2445}) LoadVendorImage({}, static_cast<Image>(id));
  EXPECT_THAT(frames, ElementsAre(-1, 15, 0, 29, -1));
}

TEST_F(FirmwareTest, DamagedAndOversizedPicturesAreRefused) {
  Bytes cut = EncodePng(std::vector<Color>(64, kRed), 8);
  cut.resize(cut.size() / 2);
  EXPECT_TRUE(DecodeImage(cut).isNull());
  EXPECT_TRUE(DecodeImage(EncodePng(std::vector<Color>(5000, kRed), 5000)).isNull());
}

}  // namespace
}  // namespace orvo::test
