#include "core/strings/glyphs.h"

#include <optional>

#include "core/strings/hii_protocols.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr size_t kCodeUnits = 0x10000;
constexpr size_t kWidthUnitsPerCell = 19;

// The font protocol, given no canvas, makes one of 800 x 600 pixels, wraps a line at its edge and
// leaves the first at its top. A canvas as wide and one line high holds that line just as well, and
// spares the firmware two megabytes to clear and free.
constexpr uint16_t kFontCanvasWidth = 800;

// Pixels by code unit; 0 where not measured yet.
ModuleState<Buffer> g_widths;

// An image that the font protocol allocated.
class FontImage {
 public:
  FontImage() = default;
  FontImage(const FontImage&) = delete;
  FontImage& operator=(const FontImage&) = delete;
  ~FontImage() {
    if (image_ != nullptr) FreeAndClear(&image_->Bitmap);
    FreeAndClear(&image_);
  }

  EFI_IMAGE_OUTPUT** out() { return &image_; }
  const EFI_IMAGE_OUTPUT* get() const { return image_; }

 private:
  EFI_IMAGE_OUTPUT* image_ = nullptr;
};

// 0 for a character without a glyph; nothing when the font protocol fails.
std::optional<uint8_t> MeasureGlyph(char16_t c) {
  const MutableBytes cached = Clip(g_widths->bytes(), c, 1);
  if (!cached.empty() && cached[0] != 0) return cached[0];

  FontImage glyph;
  if (Failed(Hii().font->GetGlyph(Hii().font, c, nullptr, glyph.out(), nullptr))) {
    return std::nullopt;
  }
  const auto width = static_cast<uint8_t>(glyph.get() != nullptr ? glyph.get()->Width : 0);
  if (!cached.empty()) cached[0] = width;
  return width;
}

// The rows of the text, drawn into the canvas, or into one that the protocol makes when none is
// given.
struct DrawnRows {
  EFI_STATUS status = EFI_SUCCESS;
  PoolPtr<EFI_HII_ROW_INFO> first;
  size_t count = 0;
};

DrawnRows DrawRows(const std::u16string& text, Pixel foreground, Pixel background,
                   EFI_IMAGE_OUTPUT** canvas) {
  const EFI_FONT_DISPLAY_INFO colors{foreground, background};
  EFI_HII_FONT_PROTOCOL* font = Hii().font;
  EFI_HII_ROW_INFO* rows = nullptr;
  DrawnRows drawn;
  drawn.status = font->StringToImage(font, EFI_HII_OUT_FLAG_WRAP, text.c_str(), &colors, canvas, 0,
                                     0, &rows, &drawn.count, nullptr);
  drawn.first = PoolPtr<EFI_HII_ROW_INFO>(rows);
  return drawn;
}

EFI_STATUS CutFirstLine(const EFI_IMAGE_OUTPUT& picture, const EFI_HII_ROW_INFO& line,
                        Bitmap& image) {
  image = Bitmap::Allocate(std::min<size_t>(line.LineWidth, picture.Width),
                           std::min<size_t>(line.LineHeight, picture.Height));
  if (!image) return EFI_OUT_OF_RESOURCES;
  for (size_t y = 0; y < image.height(); ++y) {
    std::copy_n(picture.Bitmap + y * picture.Width, image.width(), image.Row(y).begin());
  }
  return EFI_SUCCESS;
}

// Nothing when the first line is taller than the canvas, as it might be in another font.
std::optional<EFI_STATUS> RenderIntoLineCanvas(const std::u16string& text, Pixel foreground,
                                               Pixel background, Bitmap& image) {
  Bitmap pixels = Bitmap::Allocate(kFontCanvasWidth, EFI_GLYPH_HEIGHT);
  if (!pixels) return EFI_OUT_OF_RESOURCES;
  EFI_IMAGE_OUTPUT canvas{kFontCanvasWidth, EFI_GLYPH_HEIGHT, pixels.pixels().data()};
  EFI_IMAGE_OUTPUT* target = &canvas;
  const DrawnRows drawn = DrawRows(text, foreground, background, &target);
  if (Failed(drawn.status) || !drawn.first || drawn.count == 0 ||
      drawn.first->LineHeight > EFI_GLYPH_HEIGHT) {
    return std::nullopt;
  }
  return CutFirstLine(canvas, *drawn.first, image);
}

// The protocol draws into a canvas of its own, from which the line is cut.
EFI_STATUS RenderIntoFontsCanvas(const std::u16string& text, Pixel foreground, Pixel background,
                                 Bitmap& image) {
  FontImage canvas;
  const DrawnRows drawn = DrawRows(text, foreground, background, canvas.out());
  if (Failed(drawn.status)) return drawn.status;
  if (!drawn.first || drawn.count == 0 || canvas.get() == nullptr) return EFI_NOT_FOUND;
  return CutFirstLine(*canvas.get(), *drawn.first, image);
}

}  // namespace

size_t TextCells(std::u16string_view text) {
  if (Failed(LocateHiiProtocols())) return 0;
  if (!*g_widths) *g_widths = Buffer::Allocate(kCodeUnits);
  size_t pixels = 0;
  for (const char16_t c : text) {
    std::optional<uint8_t> width = MeasureGlyph(c);
    if (width == 0) width = MeasureGlyph(u' ');
    if (!width) break;
    pixels += *width;
  }
  return pixels / EFI_GLYPH_WIDTH;
}

size_t TextWidth(std::u16string_view text) { return TextCells(text) * kWidthUnitsPerCell; }

void FreeGlyphWidths() { *g_widths = {}; }

EFI_STATUS RenderStringImage(const std::u16string& text, Pixel foreground, Pixel background,
                             Bitmap& image) {
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  if (const std::optional<EFI_STATUS> status =
          RenderIntoLineCanvas(text, foreground, background, image)) {
    return *status;
  }
  return RenderIntoFontsCanvas(text, foreground, background, image);
}

}  // namespace orvo
