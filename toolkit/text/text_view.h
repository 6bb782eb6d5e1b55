// Shows a text in its view's foreground colour, with a shadow when the view has that decoration.
//
// The view's automatic-size flags make it fit the text: in height, to the lines that its width
// gives; in width, or in both, to the unwrapped text. It is fitted whenever the text is set and
// whenever a setting or its width changes.
#pragma once

#include "toolkit/render/bitmap_surface.h"
#include "toolkit/text/text_box.h"
#include "toolkit/theme.h"
#include "toolkit/view/view_object.h"

namespace orvo {

class CTextView final : public CViewObject {
 public:
  static constexpr ClassId kClassId{"CTextView"};

  explicit CTextView(CViewNode& parent) : CViewObject(parent) { SetClassId(kClassId); }

  // The text is copied.
  void SetText(std::u16string_view text);
  std::u16string_view GetText() const { return text_; }

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  void SetTextSize(int pixels) { SetFont({pixels, font_.key}); }
  void SetFontKey(const std::optional<EFI_GUID>& key) { SetFont({font_.size, key}); }

  // At first the lines wrap at words, start on the left and are centred in the height.
  void SetHorizontalAlignment(Alignment alignment) { Change(format_.horizontal, alignment); }
  void SetVerticalPlacement(Alignment placement) { Change(format_.vertical, placement); }
  void SetMultiLine(bool on) { Change(format_.multi_line, on); }
  void SetWordBreak(bool on) { Change(format_.word_break, on); }
  void SetLineSpacing(float multiplier, float addition);

  // The insets are kept free on both sides, the reserve on the right only.
  void SetInsets(Point insets) { Change(insets_, insets); }
  void SetRightReserve(int pixels) { Change(right_reserve_, pixels); }
  void SetXOffset(int pixels) { Change(x_offset_, pixels); }

  void SetShadowMargin(int pixels) { Change(shadow_margin_, pixels); }
  void SetShadowColor(Color color) { Change(shadow_color_, color); }
  // Blurs the text itself, in the view's blur style. 0 turns it off.
  void SetGlowRadius(int pixels) { Change(glow_radius_, pixels); }

  // Before the character of that index in the displayed text. Nothing hides it.
  std::optional<size_t> GetCaret() const { return caret_; }
  void SetCaret(std::optional<size_t> index) { Change(caret_, index); }

  // The lines as they are now, in the view's coordinates.
  const TextBox& GetTextBox();

  // Keeps the drawings of this many of the texts that it showed last, so that a text that comes
  // back, as on a help line while the focus moves to and fro, is composed and not drawn again.
  void SetKeptDrawings(size_t count);
  // For a repaint that draws everything anew.
  void ForgetKeptDrawings() { kept_.clear(); }

  void Draw(CBitmapSurface& surface) override;
  void OnWidthChanged() override { FitToText(); }

 private:
  template <typename T>
  void Change(T& setting, const T& value) {
    if (setting == value) return;
    setting = value;
    Refresh();
  }

  // All that the drawing of a laid-out text depends on, apart from the box.
  struct DrawingLook {
    Size size;
    Color color = kNoColor;
    bool shadow = false;
    BlurStyle blur_style = BlurStyle::kNormal;
    int shadow_margin = 0;
    Color shadow_color = kNoColor;
    int glow_radius = 0;
    std::optional<size_t> caret;

    friend bool operator==(const DrawingLook&, const DrawingLook&) = default;
  };
  struct KeptDrawing {
    TextBox box;
    DrawingLook look;
    SurfacePicture picture;
  };

  void Refresh();
  void FitToText();
  Rect TextRect(Size view) const;
  const TextBox& LayOut(const Rect& box);
  void DrawEmptyCaret(CBitmapSurface& surface);
  void DrawShadow(SkCanvas& canvas);
  Rect DrawnArea(const TextBox& box) const;
  std::optional<Rect> LaidOutArea();
  DrawingLook LookNow() const;
  bool AdoptKeptDrawing(CBitmapSurface& surface, const TextBox& box, const DrawingLook& look);
  void KeepDrawing(CBitmapSurface& surface, const TextBox& box, const DrawingLook& look);

  std::u16string text_;
  Font font_{theme::kTextViewSize};
  TextFormat format_;
  Point insets_;
  int right_reserve_ = 0;
  int x_offset_ = 0;
  int shadow_margin_ = 4;
  Color shadow_color_ = theme::kBlack;
  int glow_radius_ = 0;
  std::optional<size_t> caret_;

  TextBox box_;
  bool shaped_ = false;              // `box_` has the present text and font,
  std::optional<Rect> laid_out_in_;  // and has laid them out in this.

  size_t kept_count_ = 0;
  std::vector<KeptDrawing> kept_;  // The one drawn or shown last is last.
};

}  // namespace orvo
