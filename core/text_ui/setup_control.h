// An object with a place and colours on the text screen. One that stands for a row of a form has
// that row's record; the controls of a dialog need none.
#pragma once

#include "core/text_ui/frame_layout.h"
#include "core/text_ui/setup_object.h"

namespace orvo {

enum class Presence { kShown, kGrayedOut, kHidden };

inline constexpr uint8_t kHighlightAttribute = EFI_WHITE;

class SetupControl : public SetupObject {
 public:
  // Copies the record. EFI_UNSUPPORTED for one that has no question or is not visible.
  virtual EFI_STATUS Initialize(const ControlRecord& record);

  // EFI_UNSUPPORTED when the control takes no focus.
  virtual EFI_STATUS SetFocus(bool) { return EFI_UNSUPPORTED; }

  void SetPosition(size_t column, size_t row);
  virtual void SetDimensions(size_t width, size_t height);

  // The halves of an attribute. A zero leaves that half as it is.
  void SetAttributes(uint8_t foreground, uint8_t background);

  // The rows that it needs, in the frame if one is given; nothing if it cannot say.
  virtual std::optional<size_t> GetControlHeight(const FrameLayoutEntry*) { return std::nullopt; }

  // A control of a form answers from its conditions.
  virtual Presence CurrentPresence() const { return Presence::kShown; }

  const ControlRecord& record() const { return record_; }
  const TextArea& area() const { return area_; }
  uint8_t attribute() const { return foreground_ | background_; }
  bool focused() const { return focused_; }

  // While an edit is under way and not yet committed.
  bool editing() const { return editing_; }
  void SetEditing(bool editing) { editing_ = editing; }
  virtual void CancelEdit() { editing_ = false; }

  void SetFrameType(FrameType type) { frame_type_ = type; }

 protected:
  // Counts one tick against the record's refresh period. True when the period has run out.
  bool CountDownToRefresh();

  void MarkRowsDirty() const;

  ControlRecord record_;
  TextArea area_;
  uint8_t foreground_ = EFI_BLACK;
  uint8_t background_ = Background(EFI_BLACK);
  bool focused_ = false;
  bool editing_ = false;
  FrameType frame_type_ = FrameType::kMain;

 private:
  uint32_t ticks_since_refresh_ = 0;
};

}  // namespace orvo
