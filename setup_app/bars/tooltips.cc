#include "setup_app/bars/tooltips.h"

#include "core/strings/hii_strings.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"
#include "toolkit/text/tooltip_panel.h"

namespace orvo {
namespace {

// In design units. A tooltip of one line is this high, and fits below the pointer when its
// bottom, kBelowPointer + kOneLineHeight under the pointer, is on the screen.
constexpr int kBelowPointer = 32;
constexpr int kOneLineHeight = 25;
constexpr int kRightEdgeGap = 10;  // Left of the screen's edge, for one that is moved in.
constexpr int kAbovePointer = theme::kPadding;

constexpr int kBelowLeftWidth = 295;
constexpr Point kBelowLeftOffset{-300, 3};  // From the button's bottom left corner.

CViewNode& FillTooltip(std::u16string_view text, int width) {
  CTooltipPanel& panel = *CScreen::Instance().GetTooltipPanel();
  panel.GetView().SetWidth(width);
  panel.SetText(text);
  return panel.GetView();
}

void Show(CViewNode& tooltip, Point at) {
  tooltip.SetPosition(at);
  tooltip.SetVisible(true);
}

}  // namespace

void ShowTooltip(std::u16string_view text, TooltipFit fit, int width) {
  const Point pointer = CGuiApplication::Instance().GetPointerPosition();
  const Size screen = CScreen::Instance().GetView().GetSize();
  CViewNode& tooltip = FillTooltip(text, ScaleX(width));
  const Point below = pointer + Point{0, ScaleY(kBelowPointer)};
  const bool fits_across = pointer.x + ScaleX(width) < screen.width;
  const bool fits_below =
      below.y + std::max(tooltip.GetHeight(), ScaleY(kOneLineHeight)) < screen.height;
  if (fit == TooltipFit::kOrNone && !(fits_across && fits_below)) return HideTooltip();
  Show(tooltip, {fits_across ? below.x : screen.width - ScaleX(width + kRightEdgeGap),
                 fits_below ? below.y : pointer.y - ScaleY(kAbovePointer) - tooltip.GetHeight()});
}

void ShowTooltipBelowLeft(const PageNode& button, std::u16string_view text) {
  if (!button.widget) return;
  const Rect area = ViewOf(button)->GetBounds();
  CViewNode& tooltip = FillTooltip(text, ScaleX(kBelowLeftWidth));
  Show(tooltip, {std::max(area.left + ScaleX(kBelowLeftOffset.x), 0),
                 area.bottom + ScaleY(kBelowLeftOffset.y)});
}

void SetTooltip(Text text, TooltipFit fit, bool shown) {
  shown ? ShowTooltip(TextOf(text), fit) : HideTooltip();
}

}  // namespace orvo
