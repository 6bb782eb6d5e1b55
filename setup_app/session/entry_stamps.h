// Marks in the log, with the processor's time-stamp counter, how far entering the graphical setup
// has come, so that a benchmark can tell which stage costs what.
#pragma once

#include <cstdint>

namespace orvo {

// In the order in which they are reached.
enum class EntryStage : uint8_t {
  kBegun,  // POST has handed over.
  kBootOptionsRead,
  kFontsOpened,
  kScreenOpened,  // In the setup's mode, with the first views.
  kFormsParsed,   // With their values and defaults.
  kPagesBuilt,    // Both modes, and the first page chosen.
  kFirstFrame,    // On the screen.
};

void StampEntry(EntryStage stage);

}  // namespace orvo
