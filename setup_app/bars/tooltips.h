// The bubble that explains a button while the pointer is on it.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Below the pointer and as large as its text, but always on the screen.
void ShowTooltip(std::u16string_view text);
// The same below a button, ending where that ends.
void ShowTooltipUnder(const PageNode& button, std::u16string_view text);

void SetTooltip(Text text, bool shown);

// A hover handler: `.on_hover = Tooltip<Text::kSearchTooltip>`.
template <Text kText>
void Tooltip(PageNode& /*button*/, bool entered) {
  SetTooltip(kText, entered);
}

}  // namespace orvo
