// The bubble that explains a button while the pointer is on it.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// What a tooltip below the pointer does where the screen's edge leaves it no room.
enum class TooltipFit {
  kMoveIn,  // It moves left of the right edge, and above the pointer at the bottom.
  kOrNone,  // It is not shown.
};

// The widths that a tooltip may grow to, in design units; its text makes it narrower.
inline constexpr int kButtonTooltipWidth = 115;
inline constexpr int kFanPointTooltipWidth = 140;

// Below the pointer.
void ShowTooltip(std::u16string_view text, TooltipFit fit, int width = kButtonTooltipWidth);
// Below a button and to its left, as wide as a few lines of help need.
void ShowTooltipBelowLeft(const PageNode& button, std::u16string_view text);

void SetTooltip(Text text, TooltipFit fit, bool shown);

// A hover handler: `.on_hover = Tooltip<Text::kSearchTooltip, TooltipFit::kMoveIn>`.
template <Text kText, TooltipFit kFit = TooltipFit::kOrNone>
void Tooltip(PageNode& /*button*/, bool entered) {
  SetTooltip(kText, kFit, entered);
}

}  // namespace orvo
