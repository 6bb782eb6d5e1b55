#include "toolkit/text/text_view.h"

#include "toolkit/render/bitmap_surface.h"

namespace orvo {
namespace {

// Added to the height of a view that fits its text.
constexpr int kFitSlack = 4;
// Of the shadow's margin, this much is neither its offset nor its blur.
constexpr int kShadowSlack = 2;

}  // namespace

void CTextView::SetText(std::u16string_view text) {
  if (text != text_) {
    text_ = text;
    shaped_ = false;
    Refresh();
  } else {
    // The view's flags may have changed.
    FitToText();
  }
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

void CTextView::Draw(CBitmapSurface& surface) {
  if (text_.empty()) {
    if (caret_) DrawEmptyCaret(surface);
    return;
  }
  const CViewNode& view = GetView();
  const TextBox& box = GetTextBox();
  const int spread = 2 * std::max(view.GetShadow() ? shadow_margin_ : 0, glow_radius_);
  SkCanvas& canvas = surface.canvas(box.GetInkBounds().Grown(spread));

  if (view.GetShadow()) DrawShadow(canvas);
  SkPaint paint = FillPaint(view.GetForegroundColor());
  SetBlur(paint, glow_radius_, view.GetBlurStyle());
  box.Draw(canvas, paint);
  if (caret_) box.DrawCaret(canvas, *caret_, view.GetForegroundColor());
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
