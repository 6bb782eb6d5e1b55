// While the setup waits for a key, the rows of the tab just opened read their texts again, as a
// driver may have changed one by its own events since it was kept; then the texts that the rows of
// the tabs on either side of the one shown will need are read, so that going to one of them waits
// for none: the database walks a package up to each string it is asked for. Each is done once for
// each opening of a tab, so that a driver that is called again and again as time passes, as the
// readings of a tab are, has the setup read nothing more.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// For a tab whose rows have just been shown from the kept texts.
void ReadTabTextsAgain(PageNode& form);

// Reads the texts of one row, or one text ahead, at most. False when there is nothing left to do.
bool ReadAheadTabTexts();

}  // namespace orvo
