#include "core/strings/glyphs.h"

#include <optional>

#include "core/strings/hii_protocols.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr size_t kCodeUnits = 0x10000;
constexpr size_t kWidthUnitsPerCell = 19;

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
  const EFI_FONT_DISPLAY_INFO colors{foreground, background};
  EFI_HII_FONT_PROTOCOL* font = Hii().font;

  // The protocol draws into a canvas of its own, from which the line is cut.
  FontImage canvas;
  EFI_HII_ROW_INFO* rows = nullptr;
  size_t row_count = 0;
  const EFI_STATUS status = font->StringToImage(font, EFI_HII_OUT_FLAG_WRAP, text.c_str(), &colors,
                                                canvas.out(), 0, 0, &rows, &row_count, nullptr);
  if (Failed(status)) return status;
  const PoolPtr<EFI_HII_ROW_INFO> line(rows);
  if (!line || row_count == 0 || canvas.get() == nullptr) return EFI_NOT_FOUND;

  const EFI_IMAGE_OUTPUT& drawn = *canvas.get();
  image = Bitmap::Allocate(std::min<size_t>(line->LineWidth, drawn.Width),
                           std::min<size_t>(line->LineHeight, drawn.Height));
  if (!image) return EFI_OUT_OF_RESOURCES;
  for (size_t y = 0; y < image.height(); ++y) {
    std::copy_n(drawn.Bitmap + y * drawn.Width, image.width(), image.Row(y).begin());
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
