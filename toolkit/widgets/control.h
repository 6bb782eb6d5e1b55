// The base of every widget that a page is made of: a state, hover and focus with their looks, a
// value, and the binding to an item of the application.
//
// The application calls `BindRecord`, `ApplyProperties` and `SetCallback`; then, at each refresh,
// `SetValueStorageKind` and `SetValue`, `SetValueKind` and `SetDisplayValue`, `SetSelectable`,
// `SetState` and `RegisterForFocus`. An override calls the base first.
//
// A callback may remove the control from the tree. Within an `On...` handler the control outlives
// that; a method that is reached in another way, and goes on after a report, holds a `Ref` to it.
#pragma once

#include "toolkit/input/focus_manager.h"
#include "toolkit/text/text_view.h"
#include "toolkit/values/value_description.h"
#include "toolkit/widgets/control_callback.h"
#include "toolkit/widgets/properties.h"
#include "toolkit/widgets/widget.h"

namespace orvo {

enum class ControlState : uint8_t { kNormal, kDisabled, kHidden };

// What the properties have said. A colour of 0 was not given.
struct ControlStyle {
  PerLook<Color> text{.normal = theme::kControlText};
  PerLook<Color> background;
  PerLook<Color> border{theme::kControlBorder, theme::kAccent, kNoColor, theme::kAccent};
  PerLook<Color> fill{theme::kControlFill, theme::kControlFill, theme::kDisabledControlFill,
                      theme::kControlFill};
  Color marked_text = kNoColor;
  LookImages image;
  LookImages icon;
  Font font;  // Its size is 0 unless one was given.

  // For containers, in design units.
  Orientation orientation = Orientation::kNone;
  int cross_extra = 0;
  Point start;
  Point gap;
  int list_start = 0;
  int list_gap = 0;
};

// Which edge of an item is brought to the same edge of the viewport.
enum class ScrollEdge : uint8_t { kNear, kFar };

class CControl : public CWidget {
 public:
  explicit CControl(CViewNode& parent);

  CControl* AsControl() final { return this; }

  // The control's main action.
  virtual void Activate() {}
  // The list need not outlive the call. Its lengths are pixels: see `ScaleProperties`.
  virtual void ApplyProperties(PropertyList list);
  // Where the control's children go.
  virtual CViewNode& GetContentView() { return GetView(); }
  // Gives the frame the colours of the present look. The base never calls it.
  virtual void UpdateStateColours();

  ControlStyle& style() { return style_; }
  const ControlStyle& style() const { return style_; }
  void SetNormalImage(const ImageReference& image) { style_.image.Edit(Look::kNormal).Set(image); }
  void SetFocusedImage(const ImageReference& image) {
    style_.image.Edit(Look::kFocused).Set(image);
  }
  void SetHoverImage(const ImageReference& image) { style_.image.Edit(Look::kHover).Set(image); }
  // None is the first GUI font.
  void SetFontName(std::optional<EFI_GUID> font) { style_.font.key = font; }

  // The application.

  BoundRecord* GetRecord() const { return record_; }
  void BindRecord(BoundRecord* record) { record_ = record; }
  bool HasCallback() const { return static_cast<bool>(callback_); }
  void SetCallback(WidgetCallback callback) { callback_ = std::move(callback); }

  // The value.

  ValueKind GetValueKind() const { return value_kind_; }
  ValueStorageKind GetValueStorageKind() const { return storage_kind_; }
  const DisplayValue& GetDisplayValue() const { return display_value_; }
  const ValueDescription& GetValue() const { return description_; }
  virtual void SetValueKind(ValueKind kind) { value_kind_ = kind; }
  virtual void SetValueStorageKind(ValueStorageKind kind) { storage_kind_ = kind; }
  virtual void SetDisplayValue(DisplayValue value) { display_value_ = std::move(value); }
  virtual void SetValue(ValueDescription description) { description_ = std::move(description); }

  // The state.

  ControlState GetState() const { return state_; }
  // The view is visible unless the state is hidden (or ShowsWhenHidden), and enabled only when it
  // is normal.
  virtual void SetState(ControlState state);
  bool IsEnabled() const { return state_ == ControlState::kNormal; }
  bool IsHovered() const { return hovered_; }
  bool IsFocused() const { return focused_; }
  bool IsMarked() const { return marked_; }
  // Buttons and switches then wear their disabled look, but still take input.
  bool IsDimmed() const { return dimmed_; }
  void SetDimmed(bool on);
  // By the state, the hover and the focus; dimming is left to those that show it.
  Look GetLook() const;

  // The focus. `CFocusManager` has the operations on its list.

  virtual void SetSelectable(bool on) { GetView().SetSelectable(on); }
  void RegisterForFocus();
  static CViewNode* FindFocusable(FocusQuery query);
  static void ReorderFocusRange(std::span<CViewNode* const> views);
  static void InsertFocusables(const CViewNode& after, std::span<CViewNode* const> views);
  static void RemoveFocusables(std::span<CViewNode* const> views);

  // The last key that was read.
  static const KeyData& GetKeyData();
  static char16_t GetKeyChar() { return GetKeyData().character; }
  static uint16_t GetKeyScanCode() { return GetKeyData().scan_code; }

  // These post kPointerEntered, kPointerLeft, kFocusGained and kFocusLost.
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocus() override;
  void OnBlur() override;
  // Posts the arrows, the paging keys, Tab, Home and End as widget events.
  bool OnKeyAction(KeyAction action) override;
  // Passes on kRevealFocus, kFocusGained and kFocusLost, and drops the others.
  void OnEvent(WidgetEvent event) override;
  void SyncViewState() override { marked_ = GetView().GetMarked(); }

 protected:
  // A control that must stay in sight for a while after it is hidden, and then hides its view
  // itself, says so here.
  virtual bool ShowsWhenHidden() const { return false; }
  // What the control wears when its first properties name no colour and no picture. In design
  // units.
  virtual PropertyList GetDefaultLook() const { return {}; }

  // Each leaves what is there when the look has no colour, but the normal background may be none.
  void ShowFrameColors(Look look);
  void ShowBackground(Look look);
  void ShowTextColor(Look look, CTextView& text) const;

  // Calls the callback, if there is one, and returns the report as the application has left it.
  ControlReport Report(ControlReport report);
  // Whether it has a callback, a record and a selectable view, as most reports require.
  bool IsActive() const;
  void ReportIfActive(CallbackCode code, DisplayValue value = {});
  // Reports kActivated, unless the control is disabled.
  void RaiseActivateCallback();

  // For `OnKeyAction`: Enter activates an enabled control, and other keys go to the base.
  bool ActivateOnEnter(KeyAction action);

  // To the parent, so that the container is hovered too.
  void PassPointerMoveOn(const PointerEvent& event) { CWidget::OnPointerMove(event); }
  void PassPointerLeaveOn(const PointerEvent& event) { CWidget::OnPointerLeave(event); }

  // Without an event.
  void SetHovered(bool on) { hovered_ = on; }
  void SetFocused(bool on) { focused_ = on; }

  // Gives the text view the font and the text size, each if the properties gave one.
  void ApplyFontTo(CTextView& text) const;

  // A container's answer to kFocusGained: remembers where that came from, and passes it on.
  void JoinFocusPath();
  // Likewise, and moves the mark to the end of that path.
  void JoinAndMarkFocusPath();

  // Moves `child` within 100 ms so that the edge of `item`, which lies in it, ends up `offset`
  // inside the same edge of the viewport. `PlaceChild` does so at once, and vertically.
  void ScrollChildTo(CViewNode& child, const CViewNode& item, const CViewNode& viewport, int offset,
                     Axis axis, ScrollEdge edge);
  void PlaceChild(CViewNode& child, const CViewNode& item, const CViewNode& viewport, int offset,
                  ScrollEdge edge);
  // Ends such a move at its goal, or where it is.
  void FinishChildMove();
  void StopChildMove() {
    if (child_move_) child_move_->animation.Stop();
  }

 private:
  struct ChildMove final : AnimationClient {
    static constexpr int kMilliseconds = 100;

    void OnAnimationProgress(CAnimation& animation, double eased) override;

    CAnimation animation{*this, kMilliseconds, EaseInCubic};
    WeakRef<CViewNode> child;
    Point start;
    Point end;
  };

  void ApplyToView(const PropertyRecord& record);
  void ReadStyle(PropertyList list);

  ControlStyle style_;
  BoundRecord* record_ = nullptr;
  WidgetCallback callback_;
  ValueKind value_kind_ = ValueKind::kNone;
  ValueStorageKind storage_kind_ = ValueStorageKind::kNone;
  DisplayValue display_value_;
  ValueDescription description_;
  ControlState state_ = ControlState::kNormal;
  bool hovered_ = false;
  bool focused_ = false;
  bool marked_ = false;
  bool dimmed_ = false;
  bool has_properties_ = false;
  // Made at the first move, since most controls never scroll a child.
  std::unique_ptr<ChildMove> child_move_;
};

// The view's owner, if that is a control.
CControl* ControlOf(const CViewNode* view);

// The key that `CControl::OnKeyAction` posts as this event, or kNone.
KeyAction KeyOf(WidgetEvent event);

// A control whose look follows it: `UpdateStateColours` runs after every change of its state, its
// focus or its hover, and the pointer is ignored unless it is enabled.
class CResponsiveControl : public CControl {
 public:
  using CControl::CControl;

  void SetState(ControlState state) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocus() override;
  void OnBlur() override;
};

}  // namespace orvo
