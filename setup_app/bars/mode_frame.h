// What lies above and below the content of both modes.
#pragma once

#include "setup_app/tree/page_table.h"

namespace orvo {

enum class FrameNode { kTopBar, kTopButtons, kBottomButtons };

constexpr PageDescriptor BarButtonLine(Image icon, const ItemDescriptor& item, NodeId id = {}) {
  return {id, {}, LayoutType::kButton, {look::kBarButton, look::Icon{icon}}, item};
}

// Adds the bars to the end of the page, the lower one first.
void AppendModeFrame(PageNode& page, Text title, PageTable top_buttons, PageTable bottom_buttons);

// The wordmark and the version line alone, for a page that fills the screen but has no bars.
void AppendPlainFrame(PageNode& page);

}  // namespace orvo
