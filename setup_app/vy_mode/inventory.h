// The cards of the VY Mode page that say what is fitted: processor, memory modules and drives.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Writes what the board has fitted into the cards' strings, then builds the cards that show them.
void BuildInventoryCards(PageNode& page);

// The board's texts into the cards' strings again, for the labels of a new language.
void WriteInventoryStrings();

}  // namespace orvo
