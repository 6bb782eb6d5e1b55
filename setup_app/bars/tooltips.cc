#include "setup_app/bars/tooltips.h"

#include "core/strings/hii_strings.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"
#include "toolkit/text/tooltip_panel.h"

namespace orvo {
namespace {

constexpr int kWidestTooltip = 330;
constexpr int kBelowPointer = 32;
constexpr int kBelowButton = 3;
constexpr int kScreenMargin = 10;

CViewNode& FillTooltip(std::u16string_view text) {
  CTooltipPanel& panel = *CScreen::Instance().GetTooltipPanel();
  panel.SetText(text);
  const int width = panel.GetTextView().GetTextBox().GetUnwrappedWidth();
  panel.GetView().SetWidth(
      std::min(width + 2 * theme::kTooltipPadding + 1, ScaleX(kWidestTooltip)));
  return panel.GetView();
}

// Where there is no room below, it ends at `above`.
void Place(CViewNode& tooltip, Point at, int above) {
  const Size screen = CScreen::Instance().GetView().GetSize();
  const int last_x = screen.width - ScaleX(kScreenMargin) - tooltip.GetWidth();
  const bool fits_below = at.y + tooltip.GetHeight() <= screen.height;
  tooltip.SetPosition(
      {std::max(std::min(at.x, last_x), 0), fits_below ? at.y : above - tooltip.GetHeight()});
  tooltip.SetVisible(true);
}

}  // namespace

void ShowTooltip(std::u16string_view text) {
  const Point pointer = CGuiApplication::Instance().GetPointerPosition();
  Place(FillTooltip(text), pointer + Point{0, kBelowPointer}, pointer.y - ScaleY(theme::kPadding));
}

void ShowTooltipUnder(const PageNode& button, std::u16string_view text) {
  if (!button.widget) return;
  const Rect area = ViewOf(button)->GetBounds();
  CViewNode& tooltip = FillTooltip(text);
  Place(tooltip, {area.right - tooltip.GetWidth(), area.bottom + ScaleY(kBelowButton)}, area.top);
}

void SetTooltip(Text text, bool shown) { shown ? ShowTooltip(TextOf(text)) : HideTooltip(); }

}  // namespace orvo
