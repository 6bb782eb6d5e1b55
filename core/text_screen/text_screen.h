// The text screen: an image of the console in memory. Drawing changes the image only; a flush then
// sends the console what differs from its mirror, the image of what it already shows.
#pragma once

#include <array>
#include <optional>

#include "platform/uefi/console.h"
#include "platform/uefi/event.h"
#include "platform/uefi/pool.h"

namespace orvo {

inline constexpr uint8_t kPlainAttribute = EFI_LIGHTGRAY;

struct TextGeometry {
  size_t columns = 0;
  size_t rows = 0;

  constexpr size_t cells() const { return columns * rows; }
  constexpr bool IsWithin(TextGeometry other) const {
    return columns < other.columns && rows < other.rows;
  }
  friend constexpr bool operator==(TextGeometry, TextGeometry) = default;
};

inline constexpr TextGeometry kLargestTextGeometry{100, 31};
// For a console that will not say or change its size.
inline constexpr TextGeometry kFallbackTextGeometry{80, 24};

struct TextCell {
  char16_t character = 0;
  uint8_t attribute = 0;

  friend constexpr bool operator==(TextCell, TextCell) = default;
};

inline constexpr TextCell kBlankCell{u' ', kPlainAttribute};

// Row after row, each as long as the current geometry is wide. A wide character stands in the first
// of its two cells.
using ScreenCells = std::array<TextCell, kLargestTextGeometry.cells()>;

// Timers draw on the screen too. This holds them off for as long as it lives.
class ScreenLock : ScopedTpl {
 public:
  ScreenLock() : ScopedTpl(std::max(CurrentTpl(), TPL_CALLBACK)) {}
};

TextGeometry ScreenGeometry();
// No larger than kLargestTextGeometry, whatever is asked for.
void SetScreenGeometry(TextGeometry geometry);

ScreenCells& ActiveScreenCells();
const ScreenCells& ConsoleMirror();

// Starts afresh: the image is blank, and the next flush takes nothing on the console for granted.
void AllocTextScreenBuffers();
void InitTextScreenBuffer();

// Drawing marks nothing: whoever drew marks the rows, from `first` to `last` inclusive.
void MarkTextRowsDirty(size_t first, size_t last);
void MarkTextScreenDirty();
void FlushTextScreen();
// Marks the rows and flushes.
void FlushTextRows(size_t first, size_t last);

// Blanks both the image and the console.
void ClearTextScreen();

// Null when the pool is empty, which a restore then ignores.
using SavedTextScreen = PoolPtr<ScreenCells>;
SavedTextScreen SaveTextScreen();
// Brings the image back and repaints the console from it.
void RestoreTextScreen(SavedTextScreen saved);

// The console itself. These leave the image alone, and do nothing without a console.

// The size of the console's current mode.
std::optional<TextGeometry> ConsoleGeometry();
// Resets the console to the mode of the current geometry, or both to the fallback.
EFI_STATUS ResetTextConsole();
void ClearConsole(uint8_t attribute = kPlainAttribute);
// For when something else has drawn over the console.
void ForgetConsoleMirror();
void ForgetConsoleCell(size_t cell);
// Does not disturb a cursor that is there already.
void PlaceConsoleCursor(size_t column, size_t row);

}  // namespace orvo
