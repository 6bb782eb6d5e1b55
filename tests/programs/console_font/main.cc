// Logs the text console's glyphs, with which a test reads the screen: "glyph CODE ROWS", in
// hexadecimal with a byte to a row.
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct Range {
  char16_t first;
  char16_t last;
};

// Latin and Cyrillic letters, arrows, frames and shapes.
constexpr Range kRanges[] = {{u' ', u'ſ'}, {u'Ѐ', u'џ'}, {u'←', u'↓'}, {u'─', u'◄'}};
constexpr size_t kCellWidth = 8;
constexpr size_t kCellHeight = 19;

void LogGlyph(EFI_HII_FONT_PROTOCOL& font, char16_t character) {
  EFI_IMAGE_OUTPUT* image = nullptr;
  const EFI_STATUS status = font.GetGlyph(&font, character, nullptr, &image, nullptr);
  if (Failed(status)) return;
  const PoolPtr<EFI_IMAGE_OUTPUT> glyph(image);
  const PoolPtr<Pixel> pixels(glyph->Bitmap);
  if (status != EFI_SUCCESS || glyph->Width != kCellWidth || glyph->Height != kCellHeight) return;

  DebugPrint("glyph %x ", character);
  for (size_t y = 0; y < kCellHeight; ++y) {
    unsigned row = 0;
    for (const Pixel& pixel : std::span(pixels.get() + y * kCellWidth, kCellWidth)) {
      row = row << 1 | (pixel.Green != 0);  // Light grey on black.
    }
    DebugPrint("%02x", row);
  }
  DebugPrint("\n");
}

}  // namespace

EFI_STATUS ImageMain() {
  EFI_HII_FONT_PROTOCOL* font = nullptr;
  if (const EFI_STATUS status = LocateProtocol(font); Failed(status)) return status;
  for (const auto [first, last] : kRanges) {
    for (char16_t character = first; character <= last; ++character) LogGlyph(*font, character);
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
