// Fills in the title and version lines of our own package, in every language.
#pragma once

namespace orvo {

// With the version and the year of this build.
void SetVersionStrings();

// Overwrites both in the version line with the board firmware's, if it tells them.
void UpdateVersionString();

}  // namespace orvo
