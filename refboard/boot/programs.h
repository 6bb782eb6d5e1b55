// Runs the applications of the board's volume that the switch "programs" asks for. For each it
// holds the file's GUID, then a name for the log and the load options as terminated UTF-16 texts.
#pragma once

namespace orvo::refboard {

void RunRequestedPrograms();

}  // namespace orvo::refboard
