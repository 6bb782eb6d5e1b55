// The logo screen: where pictures land, in which mode, and what the operating system is told.
#include <numeric>

#include "core/image/bmp.h"
#include "core/logo/boot_graphics_table.h"
#include "core/logo/image_drawing.h"
#include "core/logo/post_logo.h"
#include "platform/uefi/edid.h"
#include "tests/host/post/post_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FakeAcpi : public FakePart<FakeAcpi> {
 public:
  FakeAcpi() { Firmware().protocols.Provide(&protocol_); }

  std::map<size_t, BootGraphicsTable> tables;

 private:
  static EFI_STATUS EFIAPI Install(EFI_ACPI_TABLE_PROTOCOL*, const void* table, size_t size,
                                   size_t* key) {
    const ByteView bytes(static_cast<const uint8_t*>(table), size);
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0) % 256, 0);
    *key = ++Current().last_key_;
    Current().tables[*key] = ByteReader(bytes).Read<BootGraphicsTable>();
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Uninstall(EFI_ACPI_TABLE_PROTOCOL*, size_t key) {
    return Current().tables.erase(key) ? EFI_SUCCESS : EFI_NOT_FOUND;
  }

  EFI_ACPI_TABLE_PROTOCOL protocol_{Install, Uninstall};
  size_t last_key_ = 0;
};

// Two green squares: one near the bottom right corner, and one far off the screen.
EFI_STATUS EFIAPI GetBadge(OemBadgingProtocol*, uint32_t* instance, BadgeFormat*, uint8_t** data,
                           size_t* size, ImageAlignment* alignment, size_t* x, size_t* y) {
  if (*instance == 2) return EFI_NOT_FOUND;
  Buffer file = Buffer::CopyOf(SolidBmp(10, 10, kGreen));
  *size = file.size();
  *data = file.Release();
  *alignment = ImageAlignment::kBottomRight;
  *x = *y = (*instance)++ == 0 ? 4 : size_t{1} << 63;
  return EFI_SUCCESS;
}

class LogoTest : public PostTest {
 protected:
  void SetLogo(uint32_t width, uint32_t height) {
    firmware.volume.AddRawFile(kPostLogoFile, SolidBmp(width, height, kRed));
  }

  void PlugInMonitor(uint16_t width, uint16_t height) {
    edid = {.features = EdidBlock::kFirstTimingIsPreferred,
            .horizontal = {.active_low = uint8_t(width), .active_high = uint8_t(width >> 8)},
            .vertical = {.active_low = uint8_t(height), .active_high = uint8_t(height >> 8)}};
    if (monitor.Edid != nullptr) return;
    monitor = {sizeof(edid), BytesOf(edid).data()};
    firmware.protocols.Provide(&monitor, HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>().front());
  }

  FakeAcpi acpi;
  EdidBlock edid = {};
  EFI_EDID_ACTIVE_PROTOCOL monitor = {};
};

TEST_F(LogoTest, ASmallLogoStandsAboveTheMiddleWithThePromptBelowAndBadgesBeside) {
  firmware.screen.SetModes({{1920, 1080}}, 0);
  SetLogo(300, 100);
  OemBadgingProtocol badging{GetBadge};
  firmware.protocols.Provide(&badging);
  Start();

  EXPECT_EQ(Where(kRed), (PixelRect{810, 362, {300, 100}}));
  EXPECT_EQ(Where(kGreen), (PixelRect{1906, 1066, {10, 10}}));
  EXPECT_EQ(LogoExtent(), (PixelRect{810, 362, {1106, 714}}));
  EXPECT_THAT(firmware.font.drawn(),
              ElementsAre("Please press DEL or F2 to enter UEFI BIOS setting"));
  EXPECT_EQ(firmware.screen.screen_mode, ScreenMode::kGraphics);
  EXPECT_THAT(acpi.tables, IsEmpty());
}

TEST_F(LogoTest, ALogoThatIsTooLargeBringsTheClosestModeAndOtherImagesDoNot) {
  firmware.screen.SetModes({{640, 480}, {800, 600}, {1024, 768}}, 0);
  SetLogo(700, 590);
  Start();
  EXPECT_EQ(Where(kRed), (PixelRect{50, 5, {700, 590}}));

  EXPECT_EQ(DrawImage(SolidBmp(801, 1, kGreen), {}, ModeChange::kForbidden), EFI_SUCCESS);
  EXPECT_EQ(Where(kGreen), PixelRect{});
  EXPECT_EQ(DrawImage(BytesOf("GIF89a"), {}, ModeChange::kAllowed), EFI_UNSUPPORTED);
}

TEST_F(LogoTest, AScaledLogoIsPublishedUntilSomethingCoversIt) {
  firmware.screen.SetModes({{800, 600}, {1920, 1080}}, 0);
  PlugInMonitor(1920, 1080);
  record.logo = LogoMode::kScaled;
  SetLogo(1000, 500);
  Start();
  EXPECT_EQ(Where(kRed), (PixelRect{576, 220, {768, 384}}));
  ASSERT_EQ(acpi.tables.size(), 1);
  const BootGraphicsTable table = acpi.tables.begin()->second;
  EXPECT_THAT((std::array<uint32_t, 3>{table.status, table.x, table.y}), ElementsAre(1, 576, 220));

  ShowPostLogo();
  LocateProtocol<LogoInvalidationProtocol>()->InvalidateBootLogo();
  ASSERT_EQ(acpi.tables.size(), 1);
  EXPECT_EQ(acpi.tables.begin()->second.status, 0);
  UninstallBootGraphicsTable();
  EXPECT_THAT(acpi.tables, IsEmpty());
}

TEST_F(LogoTest, TheModeFollowsTheMonitorAsFarAsTheAdapterCan) {
  const struct {
    uint16_t width;
    uint16_t height;
    uint32_t edid_size;
    uint32_t mode;
  } cases[] = {{1280, 720, 128, 2},
               {2560, 1440, 128, 3},
               {1280, 1024, 128, 1},
               {0, 0, 128, 1},
               {1280, 720, 127, 1}};
  record.logo = LogoMode::kScaled;
  Start();
  for (const auto& [width, height, edid_size, mode] : cases) {
    firmware.screen.SetModes({{800, 600}, {1024, 768}, {1280, 720}, {1600, 900}, {320, 200}}, 0);
    PlugInMonitor(width, height);
    monitor.SizeOfEdid = edid_size;
    SetupGraphicsResolution();
    EXPECT_EQ(firmware.screen.mode(), mode) << width << " in " << edid_size << " bytes";
  }
}

TEST_F(LogoTest, OnAVeryFineScreenThePromptIsAPicture) {
  firmware.screen.SetModes({{3840, 400}}, 0);
  firmware.volume.AddRawFile(kHighResPromptFile, SolidBmp(40, 20, kGreen));
  Start();
  EXPECT_EQ(Where(kGreen), (PixelRect{1900, 380, {40, 20}}));
  EXPECT_THAT(firmware.font.drawn(), IsEmpty());
}

TEST_F(LogoTest, AnImageKeepsToItsEdgeAndIsCutOffAtTheScreens) {
  using enum ImageAlignment;
  const struct {
    ImagePlacement placement;
    PixelRect drawn;
  } cases[] = {
      {{kTopLeft, 1, 2}, {1, 2, {60, 20}}},
      {{kTop, 1, 2}, {20, 2, {60, 20}}},
      {{kTopRight, 1, 2}, {39, 2, {60, 20}}},
      {{kRight, 1, 2}, {39, 30, {60, 20}}},
      {{kBottomRight, 1, 2}, {39, 58, {60, 20}}},
      {{kBottom, 1, 2}, {20, 58, {60, 20}}},
      {{kBottomLeft, 1, 2}, {1, 58, {60, 20}}},
      {{kLeft, 1, 2}, {1, 30, {60, 20}}},
      {{kCenter, 1, 2}, {20, 30, {60, 20}}},
      {{kAtOffsets, -50, 75}, {0, 75, {10, 5}}},
      {{kAtOffsets, 101, 0}, {}},
      {{kAtOffsets, 0, -21}, {}},
  };
  firmware.screen.SetModes({{100, 80}}, 0);
  Start();
  for (const auto& [placement, drawn] : cases) {
    BlankScreen();
    DrawImage(SolidBmp(60, 20, kRed), placement, ModeChange::kForbidden);
    EXPECT_EQ(Where(kRed), drawn) << static_cast<int>(placement.alignment);
  }
}

TEST_F(LogoTest, ScalingBlendsNeighboursAndRepeatsTheEdge) {
  Bitmap source = Bitmap::Allocate(2, 2);
  source.Row(0)[1].Red = 200;
  source.Row(1)[1].Red = 100;
  const Bitmap scaled = ScaleImage(source, {4, 4});
  std::vector<int> reds;
  for (const Pixel& pixel : scaled.pixels()) reds.push_back(pixel.Red);
  EXPECT_THAT(reds, ElementsAre(0, 100, 200, 200, 0, 75, 150, 150,  //
                                0, 50, 100, 100, 0, 50, 100, 100));
  EXPECT_FALSE(ScaleImage(source, {0, 4}));
  EXPECT_FALSE(ScaleImage(source, {4, 0}));
}

TEST_F(LogoTest, ACaptureIsABitmapFileWithPaddedRows) {
  Start();
  FillRect({4, 0, {1, 1}}, kRed);
  const Buffer file = CaptureScreenToBmp({0, 0, {5, 3}});
  EXPECT_EQ(ByteReader(file.view()).Read<bmp::FileHeader>().file_size + 0, 54 + 16 * 3);
  Bitmap decoded;
  ASSERT_EQ(DecodeBmpImage(file.view(), decoded), EFI_SUCCESS);
  EXPECT_THAT(decoded.Row(0), ElementsAre(Pixel{}, Pixel{}, Pixel{}, Pixel{}, kRed));
}

}  // namespace
}  // namespace orvo::test
