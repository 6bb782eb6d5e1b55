/*
 * Shows a value as text and lets the control follow that text's size. Properties choose which axes
 * are automatic, the text view measures itself when its text is set, and FitToText then carries
 * the result over to the control. ApplyProperties goes through these steps in that order;
 * SetDisplayValue needs only the last two.
 */
#include "toolkit/widgets/static_text.h"

#include "toolkit/values/value_text.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr int kInitialTextWidth = 300;

}  // namespace

CStaticText::CStaticText(CViewNode& parent) : CTextControl(parent) {
  GetTextView().GetView().SetAutoHeight(true);
  GetTextView().GetView().SetWidth(kInitialTextWidth);
}

PropertyList CStaticText::GetDefaultLook() const { return look::kText; }

void CStaticText::ApplyProperties(PropertyList list) {
  CTextControl::ApplyProperties(list);
  CTextView& text = GetTextView();
  if (const auto alignment = list.Find(property::kTextHAlign)) {
    text.SetHorizontalAlignment(*alignment);
  }
  if (const auto alignment = list.Find(property::kTextVAlign)) {
    text.SetVerticalPlacement(*alignment);
    // For a text that fits its height and is lower than the minimum.
    text.GetView().SetVAlign(*alignment);
  }
  list.Read(property::kMinimumHeight, minimum_height_);
  if (const auto count = list.Find(property::kKeptDrawings)) text.SetKeptDrawings(*count);
  // Has to come before the text is set again below, which measures it under the flags chosen here.
  ChooseFit(list);
  // The text view fits itself when it is given its text.
  text.SetText(text.GetText());
  Arrange();
  UpdateStateColours();
}

void CStaticText::ChooseFit(PropertyList list) {
  CViewNode& view = GetView();
  // An absent or false kAutoSize clears nothing: the view's own flags stand and are handed to the
  // text.
  if (list.Find(property::kAutoSize).value_or(false)) {
    view.SetAutoHeight(true);
    if (view.GetWidth() == 0) view.SetAutoWidth(true);
  }
  CViewNode& text = GetTextView().GetView();
  text.SetAutoHeight(view.GetAutoHeight());
  text.SetAutoWidth(view.GetAutoWidth());
  text.SetAutoSize(view.GetAutoHeight() && view.GetAutoWidth());
}

void CStaticText::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  if (GetDisplayValue()) {
    // A value with no text form empties the text, and the automatic axes then shrink to 0,
    // whatever the minimum height.
    GetTextView().SetText(ValueToText(GetDisplayValue(), GetValueKind()).value_or(u""));
  }
  FitToText(minimum_height_);
}

void CStaticText::Arrange() {
  CTextControl::Arrange();
  // An empty text is passed over, so that a resize does not collapse the control.
  if (!GetTextView().GetText().empty()) FitToText(minimum_height_);
}

void CStaticText::OnClick(const PointerEvent& /*event*/) {
  if (!IsEnabled()) return;
  UpdateStateColours();
  Report({CallbackCode::kTextClicked});
}

}  // namespace orvo
