// While the setup waits for a key, the texts that the rows of the tabs on either side of the one
// shown will need are read, so that going to one of them waits for none: the database walks a
// package up to each string it is asked for.
#pragma once

namespace orvo {

// Reads one text at most. False when all are kept.
bool ReadAheadTabTexts();

}  // namespace orvo
