// Showing pages. A dialog is a page too: it opens with ShowPageNode and closes with
// ShowCurrentPage.
#pragma once

#include "setup_app/tree/page_node.h"
#include "toolkit/base/clock.h"

namespace orvo {

// The page on top is ticked so often, by its root's `on_tick`.
constexpr Instant kPageTickMilliseconds = 1000;

// Puts the page on top, brings it up to date and gives it the keys. The focus goes to the item or,
// without one that can take it, to the page's first control.
void ShowPageNode(PageNode& page, PageNode* item = nullptr);

// The same for a page that dialogs are to return to from now on.
void OpenPage(PageNode& page, PageNode* item = nullptr);

// Goes back to that page, and to where the focus was on it.
void ShowCurrentPage();

// Showing a page does so too.
void HideTooltip();

// The node whose widget has the focus, if one has.
PageNode* FocusedNode();

// Have every item asked again when its page is next updated: on the pages that are no dialogs,
// after the settings have changed, or on all, after the language has.
void RefreshTopPages();
void RefreshMainViews();

}  // namespace orvo
