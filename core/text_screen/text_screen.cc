#include "core/text_screen/text_screen.h"

#include <algorithm>

#include "core/text_screen/row_writer.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct RowRange {
  size_t first;
  size_t last;
};

struct TextScreen {
  TextScreen() { active.fill(kBlankCell); }

  ScreenCells active;
  ScreenCells mirror = {};
  TextGeometry geometry = kLargestTextGeometry;
  std::optional<RowRange> dirty;
};

ModuleState<TextScreen> g_screen;

std::optional<TextGeometry> GeometryOfMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, size_t mode) {
  TextGeometry size;
  if (Failed(console.QueryMode(&console, mode, &size.columns, &size.rows))) return std::nullopt;
  return size;
}

bool SelectMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, TextGeometry wanted) {
  for (int32_t mode = 0; mode < console.Mode->MaxMode; ++mode) {
    if (GeometryOfMode(console, mode) == wanted) return !Failed(console.SetMode(&console, mode));
  }
  return false;
}

}  // namespace

TextGeometry ScreenGeometry() { return g_screen->geometry; }

void SetScreenGeometry(TextGeometry geometry) {
  geometry.columns = std::clamp<size_t>(geometry.columns, 1, kLargestTextGeometry.columns);
  geometry.rows = std::clamp<size_t>(geometry.rows, 1, kLargestTextGeometry.rows);
  if (geometry == g_screen->geometry) return;
  g_screen->geometry = geometry;
  ForgetConsoleMirror();
}

ScreenCells& ActiveScreenCells() { return g_screen->active; }

const ScreenCells& ConsoleMirror() { return g_screen->mirror; }

void AllocTextScreenBuffers() {
  InitTextScreenBuffer();
  ForgetConsoleMirror();
}

void InitTextScreenBuffer() { g_screen->active.fill(kBlankCell); }

void MarkTextRowsDirty(size_t first, size_t last) {
  if (first > last) std::swap(first, last);
  const RowRange before = g_screen->dirty.value_or(RowRange{first, last});
  g_screen->dirty = RowRange{std::min(before.first, first), std::max(before.last, last)};
}

void MarkTextScreenDirty() { MarkTextRowsDirty(0, g_screen->geometry.rows - 1); }

void FlushTextScreen() {
  const ScreenLock lock;
  TextScreen& screen = *g_screen;
  if (!screen.dirty || System().ConOut == nullptr) return;
  const RowRange dirty = *std::exchange(screen.dirty, std::nullopt);
  const auto [columns, rows] = screen.geometry;

  RowWriter writer(*System().ConOut);
  for (size_t row = dirty.first; row <= dirty.last && row < rows; ++row) {
    const auto wanted = std::span(screen.active).subspan(row * columns, columns);
    const auto shown = std::span(screen.mirror).subspan(row * columns, columns);
    if (std::ranges::equal(wanted, shown)) continue;
    // A character in the very last cell would make the console scroll.
    const size_t writable = row == rows - 1 ? columns - 1 : columns;
    writer.Write(row, wanted.first(writable), shown.first(writable));
    std::ranges::copy(wanted, shown.begin());
  }
}

void FlushTextRows(size_t first, size_t last) {
  MarkTextRowsDirty(first, last);
  FlushTextScreen();
}

void ClearTextScreen() {
  InitTextScreenBuffer();
  ClearConsole();
  MarkTextScreenDirty();
}

SavedTextScreen SaveTextScreen() {
  Buffer copy = Buffer::CopyOf(BytesOf(g_screen->active));
  return SavedTextScreen(reinterpret_cast<ScreenCells*>(copy.Release()));
}

void RestoreTextScreen(SavedTextScreen saved) {
  if (!saved) return;
  g_screen->active = *saved;
  ForgetConsoleMirror();
  MarkTextScreenDirty();
  FlushTextScreen();
}

std::optional<TextGeometry> ConsoleGeometry() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = System().ConOut;
  if (console == nullptr) return std::nullopt;
  return GeometryOfMode(*console, console->Mode->Mode);
}

EFI_STATUS ResetTextConsole() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = System().ConOut;
  if (console == nullptr) return EFI_SUCCESS;
  console->Reset(console, false);
  EFI_STATUS status = EFI_SUCCESS;
  if (!SelectMode(*console, g_screen->geometry)) {
    SetScreenGeometry(kFallbackTextGeometry);
    status = console->SetMode(console, 0);
  }
  ForgetConsoleMirror();
  return status;
}

void ClearConsole(uint8_t attribute) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = System().ConOut;
  if (console == nullptr) return;
  console->EnableCursor(console, false);
  console->SetAttribute(console, attribute);
  console->ClearScreen(console);
  // Known to be blank, so that blank rows are not painted over a picture drawn after this.
  g_screen->mirror.fill({u' ', attribute});
}

void ForgetConsoleMirror() { g_screen->mirror.fill({}); }

void ForgetConsoleCell(size_t cell) {
  if (cell < g_screen->mirror.size()) g_screen->mirror[cell] = {};
}

void PlaceConsoleCursor(size_t column, size_t row) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = System().ConOut;
  if (console == nullptr) return;
  if (std::cmp_equal(console->Mode->CursorColumn, column) &&
      std::cmp_equal(console->Mode->CursorRow, row)) {
    return;
  }
  console->SetCursorPosition(console, column, row);
}

}  // namespace orvo
