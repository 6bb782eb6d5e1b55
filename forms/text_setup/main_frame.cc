#include "forms/text_setup/main_frame.h"

#include <numeric>

#include "core/text_ui/text_fitting.h"

namespace orvo {

MainFrame::MainFrame(const FrameLayoutEntry& layout, KeyCheck allows_key)
    : FrameObject(layout), allows_key_(std::move(allows_key)) {}

// The visible range

size_t MainFrame::RowsBetween(size_t begin, size_t end) const {
  return std::accumulate(heights_.begin() + begin, heights_.begin() + end, size_t{0});
}

size_t MainFrame::RangeEnd(size_t first) const {
  size_t end = first;
  for (size_t rows = 0; end < heights_.size() && rows + heights_[end] <= Capacity(); ++end) {
    rows += heights_[end];
  }
  return end;
}

size_t MainFrame::RangeStart(size_t end) const {
  size_t first = end;
  for (size_t rows = 0; first > 0 && rows + heights_[first - 1] <= Capacity(); --first) {
    rows += heights_[first - 1];
  }
  return first;
}

void MainFrame::Measure() {
  heights_.clear();
  for (const auto& control : controls_) {
    const bool hidden = control->CurrentPresence() == Presence::kHidden;
    const size_t rows = hidden ? 0 : control->GetControlHeight(&layout_).value_or(1);
    heights_.push_back(std::min(rows, Capacity()));
  }
}

// Rows come and go with any change of a value, so nothing is taken over from the last layout but
// the wish to stay where it was.
void MainFrame::LayOut() {
  Measure();
  if (focus_ && (*focus_ >= controls_.size() || Failed(controls_[*focus_]->SetFocus(true)))) {
    DropFocus();
  }
  first_ = std::min(first_, RangeStart(controls_.size()));
  if (focus_) first_ = std::clamp(first_, RangeStart(*focus_ + 1), *focus_);
  end_ = RangeEnd(first_);
  if (!focus_) FocusAmong(first_, end_, Way::kDown);

  size_t row = layout_.area.row;
  for (size_t i = first_; i < end_; ++i) {
    SetupControl& control = *controls_[i];
    control.SetPosition(control.area().column, row);
    control.SetDimensions(control.area().width, heights_[i]);
    row += heights_[i];
  }
}

// Drawing

EFI_STATUS MainFrame::Draw() {
  if (IsEditing()) return FocusedControl()->Draw();
  LayOut();
  Clear();
  for (size_t i = first_; i < end_; ++i) {
    if (heights_[i] != 0) controls_[i]->Draw();
  }
  if (RowsBetween(0, controls_.size()) > Capacity()) DrawScrollBar();
  return controls_.empty() ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

void MainFrame::DrawScrollBar() const {
  const size_t track = LessBy(Capacity(), 2);
  const size_t total = RowsBetween(0, controls_.size());
  const size_t above = RowsBetween(0, first_);
  const size_t visible = RowsBetween(first_, end_);
  const size_t thumb = std::max<size_t>(track * visible / total, 1);
  const size_t start = (track - thumb) * above / (total - visible);

  const size_t column = layout_.area.column + layout_.area.width;
  const size_t top = layout_.area.row;
  WriteTextAt(column, top, u"▲", attribute());
  for (size_t i = 0; i < track; ++i) {
    WriteTextAt(column, top + 1 + i, i >= start && i < start + thumb ? u"█" : u"░", attribute());
  }
  WriteTextAt(column, top + 1 + track, u"▼", attribute());
}

// The focus

SetupControl* MainFrame::FocusedControl() const {
  return focus_ && *focus_ < controls_.size() ? controls_[*focus_].get() : nullptr;
}

void MainFrame::DropFocus() {
  if (SetupControl* control = FocusedControl()) control->SetFocus(false);
  focus_.reset();
}

bool MainFrame::Focus(size_t index) {
  if (index >= controls_.size() || Failed(controls_[index]->SetFocus(true))) return false;
  if (focus_ != index) DropFocus();
  focus_ = index;
  return true;
}

bool MainFrame::FocusAmong(size_t begin, size_t end, Way way) {
  for (size_t i = begin; i < end; ++i) {
    if (Focus(way == Way::kDown ? i : end - 1 - (i - begin))) return true;
  }
  return false;
}

void MainFrame::Rewind() {
  DropFocus();
  first_ = 0;
}

// The focus goes to the first row of the new range that takes it, searching that way.
void MainFrame::ScrollTo(size_t first, Way search) {
  first_ = std::min(first, RangeStart(controls_.size()));
  end_ = RangeEnd(first_);
  if (!FocusAmong(first_, end_, search)) DropFocus();
}

// Input

EFI_STATUS MainFrame::HandleAction(ActionData& action) {
  if (action.ticks() != nullptr) {
    return IsEditing() ? EFI_UNSUPPORTED : FrameObject::HandleAction(action);
  }
  if (SetupControl* control = FocusedControl()) {
    const EFI_STATUS status = control->HandleAction(action);
    if (status != EFI_UNSUPPORTED) return status;
    // Nothing else may take the screen from under an edit.
    if (control->editing()) return EFI_ABORTED;
  }
  if (action.key() == nullptr) return EFI_UNSUPPORTED;
  if (allows_key_(action)) return Navigate(action.Meaning());
  action.ClearAction();
  return EFI_ABORTED;
}

EFI_STATUS MainFrame::Navigate(KeyAction meaning) {
  LayOut();
  const size_t count = controls_.size();
  if (RowsBetween(0, count) == 0) return EFI_UNSUPPORTED;
  switch (meaning) {
    case KeyAction::kDown:
      StepDown();
      break;
    case KeyAction::kUp:
      StepUp();
      break;
    case KeyAction::kPageDown:
    case KeyAction::kEnd:
      ScrollTo(meaning == KeyAction::kEnd ? count : end_, Way::kUp);
      break;
    case KeyAction::kPageUp:
    case KeyAction::kHome:
      ScrollTo(meaning == KeyAction::kHome ? 0 : RangeStart(first_), Way::kDown);
      break;
    default:
      return EFI_UNSUPPORTED;
  }
  return EFI_SUCCESS;
}

// Rows that take no focus scroll by one at a time, so that each can be read.
void MainFrame::StepDown() {
  if (focus_ && FocusAmong(*focus_ + 1, end_, Way::kDown)) return;
  if (end_ == controls_.size()) return ScrollTo(0, Way::kDown);
  const size_t next = end_;
  first_ = RangeStart(next + 1);
  end_ = RangeEnd(first_);
  if (!FocusAmong(next, end_, Way::kDown) && focus_ < first_) DropFocus();
}

void MainFrame::StepUp() {
  if (focus_ && FocusAmong(first_, *focus_, Way::kUp)) return;
  if (RowsBetween(0, first_) == 0) return ScrollTo(controls_.size(), Way::kUp);
  while (heights_[--first_] == 0) continue;
  end_ = RangeEnd(first_);
  if (!Focus(first_) && focus_ >= end_) DropFocus();
}

}  // namespace orvo
