// Remembers what a pop-up hides of the text screen, so that it can leave without a trace.
//
// Pop-ups need not leave in the order in which they came: a timed box may run out beneath a menu.
// A cover gives back only the cells that still show its own pop-up.
#pragma once

#include "core/text_screen/text_drawing.h"

namespace orvo {

class ScreenCover {
 public:
  ScreenCover() = default;
  ScreenCover(const ScreenCover&) = delete;
  ScreenCover& operator=(const ScreenCover&) = delete;
  ~ScreenCover() { Lift(); }

  // Takes the memory. Without it the others do nothing, and the pop-up stays on the screen.
  EFI_STATUS Reserve();

  // Before and after each drawing of the pop-up.
  void Cover(TextArea area);
  void NoteDrawn();

  // Brings back what was beneath, and flushes.
  void Lift();

  // Makes the pop-up a part of what is beneath: all of its box, and what it changed around that.
  void Leave(TextArea box);

 private:
  template <typename Visit>
  void ForEachCell(Visit visit) const;
  bool Covers(size_t column, size_t row) const;
  void Unlink();

  SavedTextScreen beneath_;
  SavedTextScreen drawn_;
  std::optional<TextArea> area_;  // While it is in the stack.
  TextGeometry geometry_;
  ScreenCover* below_ = nullptr;
  ScreenCover* above_ = nullptr;
};

}  // namespace orvo
