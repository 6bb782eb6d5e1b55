#include "forms/text_setup/screen.h"

#include "core/logo/graphics_screen.h"

namespace orvo {
namespace {

// All that lies between the menu bar and the bottom line.
TextArea Paper() {
  const TextArea& bar = LayoutOf(FrameType::kMenuBar).area;
  const size_t top = bar.row + bar.height;
  return {bar.column, top, bar.width, LayoutOf(FrameType::kBottomLine).area.row - top};
}

}  // namespace

void TakeTextScreen() {
  SetScreenMode(ScreenMode::kText);
  SetScreenGeometry(kLargestTextGeometry);
  SelectFrameLayout();
  ClearConsole();
}

const FrameLayoutEntry& LayoutOf(FrameType type) {
  return *std::ranges::find(CurrentFrameLayout().frames, type, &FrameLayoutEntry::type);
}

void DrawBackdrop() {
  const TextArea paper = Paper();
  const FrameLayoutEntry& main = LayoutOf(FrameType::kMain);
  const std::u16string blank(paper.width, u' ');
  for (size_t i = 0; i < paper.height; ++i) {
    WriteTextAt(paper.column, paper.row + i, blank, main.foreground | main.background);
  }
  MarkTextScreenDirty();
}

void DrawBorders() {
  const TextArea paper = Paper();
  const TextArea& keys = LayoutOf(FrameType::kKeyHelp).area;
  const size_t divider = keys.column - 1;
  const size_t bottom = paper.row + paper.height - 1;
  DrawFrame(paper);
  for (size_t row = paper.row + 1; row < bottom; ++row) {
    WriteTextAt(divider, row, u"│", kKeepAttribute);
  }
  WriteTextAt(divider, paper.row, u"┬", kKeepAttribute);
  WriteTextAt(divider, bottom, u"┴", kKeepAttribute);
  WriteTextAt(divider, keys.row - 1, u'├' + std::u16string(keys.width, u'─') + u'┤',
              kKeepAttribute);
}

}  // namespace orvo
