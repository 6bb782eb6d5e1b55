/*
 * Keeps a text view and the control around it in step, in either direction. On an axis where the
 * text does not fit itself, ArrangeText gives it the label's room; on one where it does, FitToText
 * gives the control the text's size. FitsWidth and FitsHeight decide for both methods, so the two
 * do not work against each other on one axis.
 */
#include "toolkit/widgets/text_control.h"

#include "toolkit/render/screen.h"

namespace orvo {

CTextControl::CTextControl(CViewNode& parent)
    : CResponsiveControl(parent), text_(MakeViewObject<CTextView>(GetLabelView())) {
  GetView().SetSizedByOwner(true);
  text_.SetTextSize(ScaleY(theme::kControlTextSize));
  text_.SetVerticalPlacement(Alignment::kStart);
  text_.GetView().SetForegroundColor(theme::kControlText);
}

void CTextControl::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  ApplyFontTo(text_);
}

void CTextControl::UpdateStateColours() {
  ShowTextColor(GetLook(), text_);
  ShowBackground(GetLook());
}

void CTextControl::ShowTyped(std::u16string_view text, bool secret) {
  // Counts UTF-16 units, so a character stored as a surrogate pair shows two asterisks.
  if (secret) return text_.SetText(std::u16string(text.size(), u'*'));
  text_.SetText(text);
}

void CTextControl::ReadFieldLayout(PropertyList list) {
  if (const auto placement = list.Find(property::kFieldVAlign)) {
    text_.SetVerticalPlacement(*placement);
  }
  if (const auto x = list.Find(property::kTextX)) text_.GetView().SetX(*x);
}

bool CTextControl::FitsWidth() const {
  return text_.GetView().GetAutoSize() || text_.GetView().GetAutoWidth();
}

bool CTextControl::FitsHeight() const {
  return text_.GetView().GetAutoSize() || text_.GetView().GetAutoHeight();
}

void CTextControl::ArrangeText(int right_margin) {
  FitLabelWidth();
  FitLabelHeight();
  const CViewNode& label = GetLabelView();
  CViewNode& text = text_.GetView();
  // A margin moves the label view without making it smaller.
  const Point margin = label.GetPosition() - GetLabelInset() + Point{right_margin, 0};
  // A label 200 wide at x 15 with an inset of 10, a right margin of 20 and a text at x 5 leaves
  // 200 - 25 - 5 = 170.
  if (!FitsWidth()) text.SetWidth(std::max(label.GetWidth() - margin.x - text.GetX(), 0));
  if (!FitsHeight()) text.SetHeight(std::max(label.GetHeight() - margin.y, 0));
}

void CTextControl::FitToText(int minimum_height) {
  const bool empty = text_.GetText().empty();
  const CViewNode& text = text_.GetView();
  const Point around = GetLabelView().GetPosition() + GetLabelInset();
  Size size = GetView().GetSize();
  if (FitsWidth()) size.width = empty ? 0 : text.GetX() + text.GetWidth() + around.x;
  // The label's position is the margin before the text and its inset the one after. With both at
  // 4, a text 18 high needs 26, which a minimum of 30 raises to 30; an empty text ignores the
  // minimum.
  if (FitsHeight()) size.height = empty ? 0 : std::max(text.GetHeight() + around.y, minimum_height);
  GetView().SetSize(size);
}

}  // namespace orvo
