// The board's part just before a boot option starts, and when one returns.
#pragma once

namespace orvo {

void CallBeforeEfiBootService();
void CallAfterEfiBootService();

// If the board's policy wants it, runs the boot manager of each fixed disk that has one.
void LaunchOsBootManager();

// Gives each further device of the legacy group that was booted its turn.
void RetryLegacyBoot();

}  // namespace orvo
