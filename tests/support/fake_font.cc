/*
 * Draws text as bit patterns into images of the firmware's pool. StringToImage places glyphs from
 * left to right and GetGlyph makes an image of a single one, both through Draw.
 */
#include "tests/support/fake_font.h"

#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr char16_t kFirstWideCharacter = 0x2E80;
constexpr size_t kBaseline = 4;
constexpr EFI_FONT_DISPLAY_INFO kSystemColors = {.ForegroundColor = {0x98, 0x98, 0x98}};

size_t WidthOf(char16_t character) {
  return character >= kFirstWideCharacter ? 2 * EFI_GLYPH_WIDTH : EFI_GLYPH_WIDTH;
}

// The bitmap and the structure are two allocations, and the caller has to free both.
EFI_IMAGE_OUTPUT* NewImage(size_t width, size_t height) {
  FakePool& pool = Firmware().pool;
  const EFI_IMAGE_OUTPUT image{
      static_cast<uint16_t>(width), static_cast<uint16_t>(height),
      static_cast<Pixel*>(pool.Give(ElementBytes(std::vector<Pixel>(width * height))))};
  return static_cast<EFI_IMAGE_OUTPUT*>(pool.Give(BytesOf(image)));
}

void Draw(char16_t character, const EFI_FONT_DISPLAY_INFO* info, EFI_IMAGE_OUTPUT& image,
          size_t left, size_t top) {
  const EFI_FONT_DISPLAY_INFO& colors = info != nullptr ? *info : kSystemColors;
  for (size_t y = 0; y < EFI_GLYPH_HEIGHT && top + y < image.Height; ++y) {
    // Row y shows bit y of the code: u'A' is 0x41, so rows 0 and 6 are inked. The first column
    // stays blank and sets neighbours apart.
    const bool inked = character != u' ' && (character >> y & 1);
    for (size_t x = 0; x < WidthOf(character) && left + x < image.Width; ++x) {
      image.Bitmap[(top + y) * image.Width + left + x] =
          inked && x > 0 ? colors.ForegroundColor : colors.BackgroundColor;
    }
  }
}

}  // namespace

FakeFont::FakeFont() {
  protocol_.StringToImage = Serve<&FakeFont::StringToImage, Service::kStringToImage>::Call;
  protocol_.GetGlyph = Serve<&FakeFont::GetGlyph, Service::kGetGlyph>::Call;
  Firmware().protocols.Provide(&protocol_);
}

// Always one row, cut off at the image's edge.
EFI_STATUS FakeFont::StringToImage(uint32_t, const char16_t* text,
                                   const EFI_FONT_DISPLAY_INFO* info, EFI_IMAGE_OUTPUT** image,
                                   size_t x, size_t y, EFI_HII_ROW_INFO** rows, size_t* row_count,
                                   size_t*) {
  if (text == nullptr || image == nullptr) return EFI_INVALID_PARAMETER;
  drawn_.push_back(ToUtf8(text));
  // Without an image the caller gets a new one, otherwise the text goes onto the caller's own.
  if (*image == nullptr) *image = NewImage(800, 600);
  EFI_HII_ROW_INFO row = {.LineHeight = EFI_GLYPH_HEIGHT, .BaselineOffset = kBaseline};
  // The line's width so far is also where the next glyph starts. One that starts inside the image
  // is drawn, though Draw may cut it off.
  for (size_t i = 0; text[i] != 0 && x + row.LineWidth < (*image)->Width; ++i) {
    Draw(text[i], info, **image, x + row.LineWidth, y);
    row.LineWidth += WidthOf(text[i]);
    // The index of the last character drawn, not one past it. It stays 0 for an empty text.
    row.EndIndex = i;
  }
  if (rows != nullptr) *rows = static_cast<EFI_HII_ROW_INFO*>(Firmware().pool.Give(BytesOf(row)));
  if (row_count != nullptr) *row_count = 1;
  return EFI_SUCCESS;
}

EFI_STATUS FakeFont::GetGlyph(char16_t character, const EFI_FONT_DISPLAY_INFO* info,
                              EFI_IMAGE_OUTPUT** image, size_t* baseline) {
  // The glyph always gets a new image, so a pointer already set is refused.
  if (image == nullptr || *image != nullptr) return EFI_INVALID_PARAMETER;
  *image = NewImage(WidthOf(character), EFI_GLYPH_HEIGHT);
  Draw(character, info, **image, 0, 0);
  if (baseline != nullptr) *baseline = kBaseline;
  return EFI_SUCCESS;
}

}  // namespace orvo::test
