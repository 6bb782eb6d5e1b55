#include "core/text_ui/screen_cover.h"

#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

ModuleState<ScreenCover*> g_top;

}  // namespace

// Nothing, once the screen has changed its shape: all that was on it is gone then.
template <typename Visit>
void ScreenCover::ForEachCell(Visit visit) const {
  if (!area_ || geometry_ != ScreenGeometry()) return;
  const size_t bottom = std::min(area_->row + area_->height, geometry_.rows);
  const size_t right = std::min(area_->column + area_->width, geometry_.columns);
  for (size_t row = area_->row; row < bottom; ++row) {
    for (size_t column = area_->column; column < right; ++column) {
      visit(column, row, row * geometry_.columns + column);
    }
  }
}

EFI_STATUS ScreenCover::Reserve() {
  if (!beneath_) beneath_ = SaveTextScreen();
  if (!drawn_) drawn_ = SaveTextScreen();
  return beneath_ && drawn_ ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

void ScreenCover::Cover(TextArea area) {
  if (!beneath_ || !drawn_ || (area_ == area && geometry_ == ScreenGeometry())) return;
  const ScreenLock lock;
  Lift();
  area_ = area;
  geometry_ = ScreenGeometry();
  *beneath_ = ActiveScreenCells();
  // Another driver may have drawn over an equal pop-up that the mirror still holds.
  ForEachCell([](size_t, size_t, size_t cell) { ForgetConsoleCell(cell); });

  below_ = std::exchange(*g_top, this);
  if (below_ != nullptr) below_->above_ = this;
}

void ScreenCover::NoteDrawn() {
  const ScreenCells& screen = ActiveScreenCells();
  ForEachCell([&](size_t, size_t, size_t cell) { (*drawn_)[cell] = screen[cell]; });
}

void ScreenCover::Lift() {
  if (!area_) return;
  const ScreenLock lock;
  ForEachCell([this](size_t column, size_t row, size_t cell) {
    ScreenCover* upper = above_;
    while (upper != nullptr && !upper->Covers(column, row)) upper = upper->above_;
    TextCell& shown = upper != nullptr ? (*upper->beneath_)[cell] : ActiveScreenCells()[cell];
    if (shown != (*drawn_)[cell]) return;
    shown = (*beneath_)[cell];
    MarkTextRowsDirty(row, row);
  });
  Unlink();
  FlushTextScreen();
}

void ScreenCover::Leave(TextArea box) {
  if (!area_) return;
  const ScreenLock lock;
  for (ScreenCover* lower = below_; lower != nullptr; lower = lower->below_) {
    ForEachCell([&](size_t column, size_t row, size_t cell) {
      const TextCell drawn = (*drawn_)[cell];
      if (box.Contains(column, row) || drawn != (*beneath_)[cell]) (*lower->beneath_)[cell] = drawn;
    });
  }
  Unlink();
}

bool ScreenCover::Covers(size_t column, size_t row) const {
  return area_ && area_->Contains(column, row);
}

void ScreenCover::Unlink() {
  if (below_ != nullptr) below_->above_ = above_;
  (above_ != nullptr ? above_->below_ : *g_top) = below_;
  below_ = above_ = nullptr;
  area_.reset();
}

}  // namespace orvo
