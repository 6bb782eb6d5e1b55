// What each driver gave when its variable was last read whole. A driver may answer only part of a
// read, and the bytes that it left out hold stand-ins, which must never be written back to it.
#pragma once

#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

struct ByteRange {
  size_t offset = 0;
  size_t width = 0;
};

// `given` marks the bytes of the value that the driver's answer held.
void NoteDriverAnswer(VariableIndex index, ByteView value, std::vector<bool> given);

// What of the value a write sends: the bytes that the driver gave and those changed since. The
// whole value when the driver was never heard.
std::vector<ByteRange> RangesToRoute(VariableIndex index, ByteView value);

// Whether the value holds an edit: against what the driver gave, or without that, against the
// defaults that stood in for it.
bool HoldsEdits(VariableIndex index, ByteView value);

// Edits that went with their formset before they could be saved. Taking them forgets them.
void NoteDroppedEdits();
bool TakeDroppedEdits();

}  // namespace orvo
