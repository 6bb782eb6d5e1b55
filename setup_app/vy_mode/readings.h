// The live part of the VY Mode page: the temperatures, the processor's voltage and the fans.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

void BuildVyModeInfoItems(PageNode& page);

// Takes every reading at once, for a page that has just come up.
void RefreshAllVyModeInfoItems();

// The same without moving the chart or the fans on: only the texts are read again.
void RereadVyModeInfoItems();

// The page's tick. Sensors are slow, so each takes one reading; the last of a round also brings the
// fans' icons and the processor's temperature up to date.
void RefreshVyModeInfoItem();

void AnimateFanIcons(bool on);

}  // namespace orvo
