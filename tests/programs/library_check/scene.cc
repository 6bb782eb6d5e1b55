/*
 * Draws a fixed scene with Skia into a bitmap in memory, then copies it to the top left corner of
 * the screen. DrawScene clears the frame first, and each drawing function then paints its own area
 * of the shared canvas. The logged result tells only whether the copy succeeded, not whether the
 * picture is right.
 */
#include <SkBlurMaskFilter.h>
#include <SkCanvas.h>
#include <SkCodec.h>
#include <SkColorFilter.h>
#include <SkGradientShader.h>
#include <SkGraphics.h>
#include <SkPath.h>
#include <SkStream.h>
#include <SkTypeface.h>

#include <memory>

#include "embedded/SampleFont.h"
#include "embedded/SamplePicture.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/protocol.h"
#include "tests/programs/library_check/checks.h"

namespace orvo::test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The stream refers to the bytes without copying them, so they must outlive it. The codec or
// typeface made from it takes ownership.
SkMemoryStream* NewStream(std::span<const uint8_t> bytes) {
  return new SkMemoryStream(bytes.data(), bytes.size());
}

SkPaint SmoothPaint(SkColor colour) {
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(colour);
  return paint;
}

SkBitmap Decode(std::span<const uint8_t> file) {
  SkBitmap bitmap;
  // A file that no codec knows leaves the bitmap empty.
  if (const std::unique_ptr<SkCodec> codec{SkCodec::NewFromStream(NewStream(file))}) {
    bitmap.allocN32Pixels(codec->getInfo().width(), codec->getInfo().height());
    codec->getPixels(bitmap.info(), bitmap.getPixels(), bitmap.rowBytes());
  }
  return bitmap;
}

// Without and with the font's hints.
void DrawText(SkCanvas& canvas) {
  constexpr std::u16string_view kLine = u"ORVO Setup: 45 °C, déjà vu, größer";
  SkPaint paint = SmoothPaint(SK_ColorWHITE);
  paint.setTypeface(
      sk_sp<SkTypeface>(SkTypeface::CreateFromStream(NewStream(embedded::SampleFont()))));
  paint.setTextEncoding(SkPaint::kUTF16_TextEncoding);
  paint.setTextSize(28);
  SkScalar baseline = 0;
  for (const auto hinting : {SkPaint::kNo_Hinting, SkPaint::kNormal_Hinting}) {
    paint.setHinting(hinting);
    // The length is in bytes, as Skia expects for UTF-16 too. The baselines are 40 and 80.
    canvas.drawText(kLine.data(), kLine.size() * sizeof(char16_t), 40, baseline += 40, paint);
  }
}

void DrawGlow(SkCanvas& canvas) {
  SkPaint paint = SmoothPaint(SK_ColorYELLOW);
  paint.setMaskFilter(SkBlurMaskFilter::Make(kNormal_SkBlurStyle, 8));
  canvas.drawRoundRect(SkRect::MakeXYWH(40, 160, 120, 120), 12, 12, paint);
}

void DrawGradient(SkCanvas& canvas) {
  constexpr SkColor kColours[] = {SK_ColorRED, SK_ColorBLUE};
  SkPaint paint;
  // The radius reaches the middle of each side of the square. Its corners are about 85 from the
  // centre, and clamping paints them in the last colour, blue.
  paint.setShader(SkGradientShader::MakeRadial({300, 220}, 60, kColours, nullptr, 2,
                                               SkShader::kClamp_TileMode));
  canvas.drawRect(SkRect::MakeXYWH(240, 160, 120, 120), paint);
}

// As it is; with red and blue exchanged; and scaled, turned by a quarter and clipped to a circle.
void DrawPictures(SkCanvas& canvas) {
  const SkBitmap picture = Decode(embedded::SamplePicture());
  canvas.drawBitmap(picture, 40, 320);

  // Each row makes one output channel from red, green, blue, alpha and a constant. Row one takes
  // blue and row three red, so (255, 0, 0) becomes (0, 0, 255).
  constexpr SkScalar kExchange[20] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  SkPaint filtered;
  filtered.setColorFilter(SkColorFilter::MakeMatrixFilterRowMajor255(kExchange));
  canvas.drawBitmap(picture, 240, 320, &filtered);

  SkPath circle;
  circle.addCircle(0, 0, 70);
  SkPaint scaled;
  scaled.setFilterQuality(kLow_SkFilterQuality);
  const SkAutoCanvasRestore restore(&canvas, /*doSave=*/true);
  // Moving before turning makes 500, 380 the centre of the turn. The circle and the square are
  // then both given around 0, 0.
  canvas.translate(500, 380);
  canvas.rotate(90);
  canvas.clipPath(circle, SkRegion::kIntersect_Op, /*doAntiAlias=*/true);
  canvas.drawBitmapRect(picture, SkRect::MakeXYWH(-70, -70, 140, 140), &scaled);
}

bool Show(const SkBitmap& frame) {
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  // The pixels are cast, not converted, so Skia's native format must have the blue-first order of
  // Blt. The last argument is the length of a row in bytes.
  return graphics != nullptr &&
         !Failed(graphics->Blt(graphics, static_cast<Pixel*>(frame.getPixels()),
                               EfiBltBufferToVideo, 0, 0, 0, 0, kWidth, kHeight, frame.rowBytes()));
}

}  // namespace

void DrawScene() {
  SkGraphics::Init();
  SkBitmap frame;
  frame.allocN32Pixels(kWidth, kHeight);
  SkCanvas canvas(frame);
  canvas.clear(SK_ColorBLACK);
  DrawText(canvas);
  DrawGlow(canvas);
  DrawGradient(canvas);
  DrawPictures(canvas);
  SkGraphics::PurgeFontCache();
  Report("screen", Show(frame));
}

}  // namespace orvo::test
