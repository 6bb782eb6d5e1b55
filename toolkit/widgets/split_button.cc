#include "toolkit/widgets/split_button.h"

#include "toolkit/render/screen.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr int kTargetSize = 10;
constexpr int kTargetMargin = 5;
// A click anywhere in this much of the button counts for the second target.
constexpr int kRightEndWidth = 23;
constexpr uint8_t kMarkedTitleAlpha = 100;

}  // namespace

CSplitButton::CSplitButton(CViewNode& parent)
    : CTitledControl(parent), second_target_(CViewNode::Create(GetLabelView())) {
  second_target_.SetSize({ScaleX(kTargetSize), ScaleY(kTargetSize)});
}

PropertyList CSplitButton::GetDefaultLook() const { return look::kSplitButton; }

void CSplitButton::ApplyProperties(PropertyList list) {
  CTitledControl::ApplyProperties(list);
  list.Read(property::kSecondTargetImage, second_image_);
  list.Read(property::kSecondTargetHoverImage, second_hover_image_);
  style().icon.Edit(Look::kHoverFocused) = style().icon[Look::kHover];
  style().marked_text = style().text.focused;
  UpdateStateColours();
}

void CSplitButton::Arrange() {
  CTitledControl::Arrange();
  const Size room = GetLabelView().GetSize();
  second_target_.SetPosition({room.width - second_target_.GetWidth() - ScaleX(kTargetMargin),
                              room.height / 2 - second_target_.GetHeight() / 2});
}

void CSplitButton::UpdateStateColours() {
  CTitledControl::UpdateStateColours();
  GetContentView().SetAlpha(IsOnlyMarked() ? kMarkedTitleAlpha : kOpaqueAlpha);
  if (IsHovered() && second_image_ != Image::kNone && second_hover_image_ != Image::kNone) {
    const Image id = over_second_target_ ? second_hover_image_ : second_image_;
    second_target_.ShowImage(style().icon[Look::kHover].WithId(id));
  } else {
    second_target_.SetShowImage(false);
  }
}

bool CSplitButton::IsInRightEnd(Point position) const {
  return position.x > GetLabelView().GetWidth() - ScaleX(kRightEndWidth);
}

void CSplitButton::Choose(SplitChoice choice) {
  if (IsEnabled()) ReportIfActive(CallbackCode::kActivated, static_cast<uint32_t>(choice));
}

void CSplitButton::ActivateSecond() { Choose(SplitChoice::kMain); }

void CSplitButton::Activate() {
  const Ref hold(this);
  ActivateSecond();
  UpdateStateColours();
}

void CSplitButton::OnClick(const PointerEvent& event) {
  if (IsInRightEnd(event.position)) Choose(SplitChoice::kSecondTarget);
}

void CSplitButton::OnTertiaryDown(const PointerEvent& event) {
  if (!IsInRightEnd(event.position)) Activate();
}

void CSplitButton::OnPointerMove(const PointerEvent& event) {
  if (!IsEnabled()) return;
  Rect target = second_target_.GetBounds().Moved({1, 1});
  target.bottom += ScaleY(kTargetMargin);
  over_second_target_ = target.Contains(event.screen);
  CTitledControl::OnPointerMove(event);
  UpdateStateColours();
}

bool CSplitButton::OnKeyAction(KeyAction action) {
  if (action == KeyAction::kEnter) return true;
  const auto key = static_cast<ScanCode>(GetKeyScanCode());
  if (key != SCAN_F4 && key != SCAN_DELETE) return CControl::OnKeyAction(action);
  Choose(key == SCAN_F4 ? SplitChoice::kMain : SplitChoice::kSecondTarget);
  return true;
}

}  // namespace orvo
