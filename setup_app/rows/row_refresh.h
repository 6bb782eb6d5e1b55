// Keeps rows true to the forms: after a change, which may hide, grey or alter any of them, and as
// time passes. These only raise update levels, and only where something differs.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Strings are slow to fetch, and change only when a driver has been called or by its own events.
// After a change of a value alone, they are left as they are shown (kept_texts.h).
enum class RowTexts { kUnchanged, kMayHaveChanged };

void RefreshRowNode(PageNode& row, RowTexts texts);

// Every row of the tree that is not on a hidden page.
void RefreshFormNodes(PageNode& tree, RowTexts texts);

// After a number or a text has been written: the tree's edit fields are described and shown again,
// whatever the widget made of what was typed, and the rows that hold them follow.
void MarkEditNodesDirty(PageNode& tree);

// The rows of the current page, which is then updated.
void RefreshAfterChange(RowTexts texts = RowTexts::kMayHaveChanged);

// Winds up the countdowns of a new row.
void StartRowRefresh(PageNode& row);

// Once a page tick: refreshes the items whose time has come. True when there were any. A tree that
// was out of sight is given the ticks it missed at once, so that what came due meanwhile is read.
bool TickItemRefresh(PageNode& tree, uint32_t ticks = 1);

}  // namespace orvo
