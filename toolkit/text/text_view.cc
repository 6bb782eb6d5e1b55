#include "toolkit/text/text_view.h"

#include <algorithm>

#include "toolkit/render/bitmap_surface.h"

namespace orvo {
namespace {

// Added to the height of a view that fits its text.
constexpr int kFitSlack = 4;
// Of the shadow's margin, this much is neither its offset nor its blur.
constexpr int kShadowSlack = 2;

}  // namespace

void CTextView::SetText(std::u16string_view text) {
  if (text == text_) {
    // The view's flags may have changed.
    return FitToText();
  }
  const std::optional<Rect> before = LaidOutArea();
  text_ = text;
  shaped_ = false;
  laid_out_in_.reset();
  FitToText();
  // Only where either text is drawn looks different, which for a line that changes often, such as
  // a help line, is much less than its view.
  const std::optional<Rect> after = LaidOutArea();
  if (before && after) return GetView().MarkAreaDirty(before->Union(*after));
  GetView().MarkDirty();
}

void CTextView::SetFont(const Font& font) {
  if (font != font_) shaped_ = false;
  Change(font_, font);
}

void CTextView::SetLineSpacing(float multiplier, float addition) {
  Change(format_.spacing_multiplier, multiplier);
  Change(format_.spacing_addition, addition);
}

void CTextView::Refresh() {
  laid_out_in_.reset();
  GetView().MarkDirty();
  FitToText();
}

Rect CTextView::TextRect(Size view) const {
  return Rect::Of({x_offset_ + insets_.x, insets_.y},
                  {view.width - 2 * insets_.x - right_reserve_, view.height - 2 * insets_.y});
}

const TextBox& CTextView::LayOut(const Rect& box) {
  if (!std::exchange(shaped_, true)) box_.SetText(text_, font_);
  if (laid_out_in_ != box) box_.Layout(box, format_);
  laid_out_in_ = box;
  return box_;
}

const TextBox& CTextView::GetTextBox() { return LayOut(TextRect(GetView().GetSize())); }

void CTextView::FitToText() {
  CViewNode& view = GetView();
  const bool fit_height = view.GetAutoSize() || view.GetAutoHeight();
  const bool fit_width = view.GetAutoSize() || (view.GetAutoWidth() && !view.GetAutoHeight());
  // A view that has never had a text keeps the size that it was given.
  if ((!fit_height && !fit_width) || (text_.empty() && box_.GetDisplayedText().empty())) return;

  const int shadow = view.GetShadow() ? 2 * shadow_margin_ : 0;
  Size size = view.GetSize();
  if (fit_width) {
    size.width = GetTextBox().GetUnwrappedWidth() + 2 * insets_.x + right_reserve_ + shadow;
  }
  if (fit_height) {
    size.height = LayOut(TextRect(size)).GetTextHeight() + 2 * insets_.y + kFitSlack + shadow;
  }
  view.SetSize(size);
}

void CTextView::SetKeptDrawings(size_t count) {
  kept_count_ = count;
  if (kept_.size() > count) kept_.erase(kept_.begin(), kept_.end() - static_cast<ptrdiff_t>(count));
}

Rect CTextView::DrawnArea(const TextBox& box) const {
  const int spread = 2 * std::max(GetView().GetShadow() ? shadow_margin_ : 0, glow_radius_);
  return box.GetInkBounds().Grown(spread);
}

// Where the drawing of the text as it is laid out now lies, unless that is unsure: before the text
// is laid out in the view's size, with a caret, or when the drawing is scaled.
std::optional<Rect> CTextView::LaidOutArea() {
  const CViewNode& view = GetView();
  if (caret_ || view.GetScale() != 1) return std::nullopt;
  if (text_.empty()) return Rect();
  if (!shaped_ || laid_out_in_ != TextRect(view.GetSize())) return std::nullopt;
  return DrawnArea(box_);
}

void CTextView::Draw(CBitmapSurface& surface) {
  if (text_.empty()) {
    if (caret_) DrawEmptyCaret(surface);
    return;
  }
  const CViewNode& view = GetView();
  const TextBox& box = GetTextBox();
  const DrawingLook look = LookNow();
  // Only a drawing on cleared pixels is the text's alone.
  const bool alone = surface.IsUntouched();
  if (alone && AdoptKeptDrawing(surface, box, look)) return;
  SkCanvas& canvas = surface.canvas(DrawnArea(box));

  if (view.GetShadow()) DrawShadow(canvas);
  SkPaint paint = FillPaint(view.GetForegroundColor());
  SetBlur(paint, glow_radius_, view.GetBlurStyle());
  box.Draw(canvas, paint);
  if (caret_) box.DrawCaret(canvas, *caret_, view.GetForegroundColor());
  if (alone) KeepDrawing(surface, box, look);
}

CTextView::DrawingLook CTextView::LookNow() const {
  const CViewNode& view = GetView();
  return {.size = view.GetSize(),
          .color = view.GetForegroundColor(),
          .shadow = view.GetShadow(),
          .blur_style = view.GetBlurStyle(),
          .shadow_margin = shadow_margin_,
          .shadow_color = shadow_color_,
          .glow_radius = glow_radius_,
          .caret = caret_};
}

bool CTextView::AdoptKeptDrawing(CBitmapSurface& surface, const TextBox& box,
                                 const DrawingLook& look) {
  const auto kept = std::ranges::find_if(kept_, [&](const KeptDrawing& drawing) {
    return drawing.look == look && drawing.box == box;
  });
  if (kept == kept_.end() || !surface.Adopt(kept->picture)) return false;
  std::rotate(kept, kept + 1, kept_.end());
  return true;
}

void CTextView::KeepDrawing(CBitmapSurface& surface, const TextBox& box, const DrawingLook& look) {
  if (kept_count_ == 0) return;
  SurfacePicture picture = surface.Share();
  if (picture.pixels.isNull()) return;
  if (kept_.size() == kept_count_) kept_.erase(kept_.begin());
  kept_.push_back({box, look, std::move(picture)});
}

// Where the first line would begin, as the lines of an empty text are laid out.
void CTextView::DrawEmptyCaret(CBitmapSurface& surface) {
  const TextBox& box = GetTextBox();
  box.DrawCaret(surface.canvas(box.GetInkBounds()), 0, GetView().GetForegroundColor());
}

void CTextView::DrawShadow(SkCanvas& canvas) {
  const int reach = shadow_margin_ - kShadowSlack;
  SkPaint paint = FillPaint(shadow_color_);
  SetBlur(paint, reach, BlurStyle::kNormal);
  const SkAutoCanvasRestore restore(&canvas, /*doSave=*/true);
  canvas.translate(static_cast<float>(reach), static_cast<float>(reach));
  box_.Draw(canvas, paint, /*use_colors=*/false);
}

}  // namespace orvo
