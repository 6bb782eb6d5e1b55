#include "core/text_ui/popup_control.h"

#include "core/hooks/color_scheme.h"
#include "core/strings/glyphs.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

// What a box that was too wide leaves free of the screen.
constexpr size_t kScreenMargin = 10;

// The frame and a space, on both sides of a title.
constexpr size_t kTitlePadding = 4;

}  // namespace

EFI_STATUS PopupControl::Open(TextBandMode bands) {
  bands_ = bands;
  const ColorScheme colors = HookGetColors();
  foreground_ = colors.popup_foreground;
  background_ = colors.popup_background;
  return cover_.Reserve();
}

EFI_STATUS PopupControl::Draw() {
  const ScreenLock lock;
  CenterOnScreen();
  const TextArea extent = Extent();
  cover_.Cover(extent);
  if (bands_ == TextBandMode::kBands) {
    DrawBands();
  } else {
    DrawBox(area_, attribute(), {.frame = true, .shadow = true});
    if (!title_.empty()) PopupTitleDraw(title_, area_.row);
  }
  DrawContent();
  cover_.NoteDrawn();
  MarkTextRowsDirty(extent.row, extent.row + LessBy(extent.height, 1));
  return EFI_SUCCESS;
}

EFI_STATUS PopupControl::SetFocus(bool focus) {
  focused_ = focus;
  return EFI_SUCCESS;
}

void PopupControl::PopupTitleDraw(std::u16string_view text, size_t row) const {
  const std::u16string line = u' ' + Abbreviate(text, LessBy(area_.width, kTitlePadding)) + u' ';
  WriteTextAligned(0, ScreenGeometry().columns, row, TextAlignment::kCenter, line, kKeepAttribute);
}

bool PopupControl::IsNearBox(const PointerRecord& click) const {
  return TextArea{area_.column, area_.row, area_.width + 1, area_.height + 1}.Contains(click.column,
                                                                                       click.row);
}

void PopupControl::CenterOnScreen() {
  const auto [columns, rows] = ScreenGeometry();
  if (area_.width > columns) area_.width = LessBy(columns, kScreenMargin);
  SetPosition((columns - area_.width) / 2,
              std::max(LessBy(rows, area_.height) / 2, TitleBandRows()));
}

size_t PopupControl::TitleBandRows() const {
  return bands_ == TextBandMode::kBands && !title_.empty() ? 2 : 0;
}

size_t PopupControl::BodyBandRows() const {
  return bands_ == TextBandMode::kBands && !body_.empty() ? LinesOf(body_).size() + 1 : 0;
}

// With the column to the left, where the box may blank half of a wide character.
TextArea PopupControl::Extent() const {
  const bool shadow = bands_ == TextBandMode::kNone;
  const size_t left = LessBy(area_.column, 1);
  return {left, area_.row - TitleBandRows(),
          area_.column - left + area_.width + (shadow ? kShadowColumns : 0),
          TitleBandRows() + area_.height + BodyBandRows() + (shadow ? kShadowRows : 0)};
}

void PopupControl::DrawBands() {
  const auto [column, row, width, height] = area_;
  const size_t above = TitleBandRows();
  const size_t below = BodyBandRows();
  DrawBox({column, row - above, width, above + height + below}, attribute(), {.frame = true});
  if (above != 0) {
    PopupTitleDraw(title_, row - 1);
    WriteTextAt(column, row, SeparatorLine(width), kKeepAttribute);
  }
  if (below == 0) return;
  size_t next_row = row + height;
  WriteTextAt(column, next_row - 1, SeparatorLine(width), kKeepAttribute);
  for (const std::u16string_view line : LinesOf(body_)) PopupTitleDraw(line, next_row++);
}

std::u16string SeparatorLine(size_t width) {
  return u'├' + std::u16string(LessBy(width, 2), u'─') + u'┤';
}

}  // namespace orvo
