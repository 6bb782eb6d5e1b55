#include "toolkit/text/tooltip_panel.h"

#include "toolkit/render/screen.h"

namespace orvo {
namespace {

constexpr Size kInitialSize{100, 100};
constexpr int kBothPaddings = 2 * theme::kTooltipPadding;
// A text exactly as wide as its view could wrap by rounding.
constexpr int kRoundingSlack = 1;

}  // namespace

CTooltipPanel::CTooltipPanel(CViewNode& parent)
    : CViewObject(parent), text_(MakeViewObject<CTextView>(GetView())) {
  text_.SetTextSize(ScaleY(theme::kCaptionSize));
  CViewNode& text = text_.GetView();
  text.SetForegroundColor(theme::kTooltipText);
  text.SetAutoHeight(true);
  text.SetPosition({theme::kTooltipPadding, theme::kTooltipPadding});

  CViewNode& panel = GetView();
  panel.SetVisible(false);
  panel.SetSize(kInitialSize);
  panel.SetBackgroundColor(theme::kTooltipGround);
}

void CTooltipPanel::SetText(std::u16string_view text) {
  CViewNode& panel = GetView();
  text_.SetText(text);
  const int line = text_.GetTextBox().GetUnwrappedWidth() + kRoundingSlack;
  panel.SetWidth(std::min(line, panel.GetWidth() - kBothPaddings) + kBothPaddings);
  panel.SetHeight(text_.GetView().GetHeight() + kBothPaddings);
}

void CTooltipPanel::OnWidthChanged() {
  text_.GetView().SetWidth(GetView().GetWidth() - kBothPaddings);
  if (!text_.GetText().empty()) GetView().SetHeight(text_.GetView().GetHeight() + kBothPaddings);
}

}  // namespace orvo
