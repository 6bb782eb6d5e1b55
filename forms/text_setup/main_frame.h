// The frame that holds the rows of a form: lays them out, scrolls them and moves the focus.
#pragma once

#include <functional>
#include <optional>

#include "forms/text_setup/frame_object.h"

namespace orvo {

class MainFrame final : public FrameObject {
 public:
  // Is asked about each key that the focused control leaves, and may forbid it.
  using KeyCheck = std::function<bool(const ActionData&)>;

  MainFrame(const FrameLayoutEntry& layout, KeyCheck allows_key);

  // The focus and the visible range keep their places for the controls that are added next.
  void RemoveControls() { controls_.clear(); }

  // A control that is being edited is drawn alone.
  EFI_STATUS Draw() override;

  // A key that the check forbids is cleared, and gives EFI_ABORTED.
  EFI_STATUS HandleAction(ActionData& action) override;

  SetupControl* FocusedControl() const;
  bool IsEditing() const { return FocusedControl() != nullptr && FocusedControl()->editing(); }

  // Scrolls to it. False when the control takes no focus.
  bool Focus(size_t index);

  // Back to the top, with the focus on the first row that takes it.
  void Rewind();

 private:
  enum class Way { kUp, kDown };

  size_t Capacity() const { return layout_.area.height - 1; }
  size_t RowsBetween(size_t begin, size_t end) const;
  size_t RangeEnd(size_t first) const;
  size_t RangeStart(size_t end) const;

  void Measure();
  void LayOut();
  void DrawScrollBar() const;

  void DropFocus();
  bool FocusAmong(size_t begin, size_t end, Way way);
  void ScrollTo(size_t first, Way search);
  EFI_STATUS Navigate(KeyAction meaning);
  void StepDown();
  void StepUp();

  KeyCheck allows_key_;
  std::vector<size_t> heights_;  // By control; 0 while it is hidden.
  std::optional<size_t> focus_;
  size_t first_ = 0;  // The visible range.
  size_t end_ = 0;
};

}  // namespace orvo
