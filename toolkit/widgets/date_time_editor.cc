#include "toolkit/widgets/date_time_editor.h"

#include "core/strings/hii_strings.h"
#include "platform/uefi/system_table.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr EFI_TIME kFallbackTime = {.Year = 2000, .Month = 1, .Day = 1};

constexpr Properties Stepper(Image normal, Image hover) {
  return {Looks(property::kImage, {.normal = normal, .hover = hover}), property::kSelectable(false),
          property::kActivateUnselectable(true)};
}

constexpr Properties kUpStepper = Stepper(Image::kStepUp, Image::kStepUpHover);
constexpr Properties kDownStepper = Stepper(Image::kStepDown, Image::kStepDownHover);

constexpr Properties kField{
    look::kText,
    look::kOutline,
    property::kTextColor.focused(theme::kAccent),
    property::kTextColor.hover_focused(theme::kAccent),
    property::kTextHAlign(Alignment::kCenter),
    property::kTextVAlign(Alignment::kCenter),
    property::kSelectable(true),
};

// The editor's properties that also style "Set" and "Cancel".
constexpr PropertyId kButtonProperties[] = {
    property::kTextColor.normal.id,   property::kTextColor.focused.id,
    property::kTextColor.disabled.id, property::kTextColor.hover.id,
    property::kBackground.normal.id,  property::kFont.id,
    property::kTextSize.id,
};

void ReadPictures(CButton& button, PropertyList list, const PerLook<ImageProperty>& family) {
  for (const Look look : kEveryLook) button.style().image.Read(look, list, family[look]);
  button.UpdateStateColours();
}

void Place(const CControl& part, Point at, Size size) {
  part.GetView().SetPosition(at);
  part.GetView().SetSize(size);
}

void Focus(const CControl& part) { CGuiApplication::Instance().SetFocus(part.GetView()); }

EFI_TIME Now() {
  EFI_TIME now = {};
  return Runtime().GetTime(&now, nullptr) == EFI_SUCCESS ? now : kFallbackTime;
}

}  // namespace

CDateTimeEditor::CDateTimeEditor(CViewNode& parent, std::span<const TimeField, kFields> fields)
    : CTextControl(parent),
      fields_(fields),
      popup_(CViewNode::Create(GetLabelView())),
      field_size_{ScaleX(theme::kStepperSize.width), ScaleY(theme::kFieldHeight)} {
  GetTextView().SetVerticalPlacement(Alignment::kCenter);
  popup_.SetVisible(false);
  for (size_t index = 0; index < kFields; ++index) {
    auto& field = MakeViewObject<CStaticText>(popup_);
    field.ApplyProperties(ScaleProperties(kField));
    field.SetValueKind(ValueKind::kString);
    field.SetState(ControlState::kNormal);
    columns_[index] = {
        &MakeButton(kUpStepper, [this, index] { StepField(fields_[index].next); }), &field,
        &MakeButton(kDownStepper, [this, index] { StepField(fields_[index].previous); })};
  }
  set_ = &MakeButton(look::kPushButton, [this] { ClosePopup(); });
  cancel_ = &MakeButton(look::kPushButton, [this] { CancelPopup(); });
  set_->SetLabel(TextOf(Text::kDateTimeSet));
  cancel_->SetLabel(TextOf(Text::kCancel));
}

CButton& CDateTimeEditor::MakeButton(PropertyList look, std::function<void()> on_activated) {
  auto& button = MakeViewObject<CButton>(popup_);
  button.ApplyProperties(ScaleProperties(look));
  button.BindRecord(&part_record_);
  button.SetCallback([run = std::move(on_activated)](BoundRecord*, ControlReport& report) {
    if (report.code == CallbackCode::kActivated) run();
  });
  button.SetState(ControlState::kNormal);
  return button;
}

PropertyList CDateTimeEditor::GetDefaultLook() const { return look::kDateTimeEditor; }

void CDateTimeEditor::ApplyProperties(PropertyList list) {
  CTextControl::ApplyProperties(list);
  ReadFieldLayout(list);
  if (const auto inset = list.Find(property::kTextInset)) GetTextView().SetRightReserve(*inset);
  GetTextView().GetView().SetAutoHeight(GetView().GetAutoHeight() || GetView().GetHeight() == 0);
  list.Read(property::kFieldWidth, field_size_.width);
  list.Read(property::kFieldHeight, field_size_.height);
  StyleParts(list);
  Arrange();
  UpdateStateColours();
}

void CDateTimeEditor::StyleParts(PropertyList list) {
  std::vector<PropertyRecord> shared;
  std::copy_if(list.begin(), list.end(), std::back_inserter(shared), [](const auto& record) {
    return std::count(std::begin(kButtonProperties), std::end(kButtonProperties), record.id) > 0;
  });
  set_->ApplyProperties(shared);
  cancel_->ApplyProperties(shared);
  ReadPictures(*set_, list, property::kSetButtonImage);
  ReadPictures(*cancel_, list, property::kCancelButtonImage);
  for (const Column& column : columns_) {
    column.field->ApplyProperties(shared);
    ReadPictures(*column.up, list, property::kUpStepperImage);
    ReadPictures(*column.down, list, property::kDownStepperImage);
  }
}

void CDateTimeEditor::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  GetTextView().SetText(ValueToText(GetDisplayValue(), GetValueKind()).value_or(u""));
  if (!open_) FitToText();
}

void CDateTimeEditor::SetState(ControlState state) {
  const Ref hold(this);
  if (state != ControlState::kNormal) HidePopup();
  CResponsiveControl::SetState(state);
}

void CDateTimeEditor::UpdateStateColours() {
  const Look look = open_ ? Look::kNormal : GetLook();
  ShowTextColor(style().text[look] != kNoColor ? look : Look::kNormal, GetTextView());
  ShowBackground(look);
}

void CDateTimeEditor::Arrange() {
  if (open_) {
    const Size popup = ArrangePopup();
    const Point around = GetLabelView().GetPosition() + GetLabelInset();
    popup_.SetSize(popup);
    GetView().SetSize(
        {std::max(closed_size_.width, popup.width + around.x), popup.height + around.y});
  }
  CTextControl::Arrange();
}

Size CDateTimeEditor::ArrangePopup() {
  const Point start{ScaleX(style().start.x), ScaleY(style().start.y)};
  const Point gap{ScaleX(style().gap.x), ScaleY(style().gap.y)};
  const Size stepper{field_size_.width, ScaleY(theme::kStepperSize.height)};
  const int field_y = start.y + stepper.height + gap.y;
  const int down_y = field_y + field_size_.height + gap.y;
  int x = start.x;
  for (const Column& column : columns_) {
    Place(*column.up, {x, start.y}, stepper);
    Place(*column.field, {x, field_y}, field_size_);
    Place(*column.down, {x, down_y}, stepper);
    x += field_size_.width + gap.x;
  }

  const int right = x - gap.x;
  const int buttons_y = down_y + stepper.height + gap.y;
  const Size button{(right - start.x - gap.x) / 2, field_size_.height};
  Place(*set_, {start.x, buttons_y}, button);
  Place(*cancel_, {right - button.width, buttons_y}, button);
  return {right + start.x, buttons_y + button.height + start.y};
}

std::array<CViewNode*, CDateTimeEditor::kFields + 2> CDateTimeEditor::FocusableParts() const {
  return {&GetField(0).GetView(), &GetField(1).GetView(), &GetField(2).GetView(), &set_->GetView(),
          &cancel_->GetView()};
}

bool CDateTimeEditor::HoldsFocus() const {
  const CViewNode* focus = FindFocusable(FocusQuery::kFocused);
  return focus != nullptr && (focus == &GetView() || focus->IsDescendantOf(GetView()));
}

void CDateTimeEditor::BuildPopup() {
  open_ = true;
  refresh_hold_.Take();
  closed_size_ = GetView().GetSize();
  Report({CallbackCode::kTimer, kPopupOpened});
  if (!open_) return;
  edited_ = GetDisplayValue().time().value_or(Now());
  ShowFields();
  GetTextView().GetView().SetVisible(false);
  popup_.SetVisible(true);
  Arrange();
  UpdateStateColours();
  InsertFocusables(GetView(), FocusableParts());
  Focus(GetField(0));
}

void CDateTimeEditor::HidePopup() {
  if (!std::exchange(open_, false)) return;
  const Ref hold(this);
  popup_.SetVisible(false);
  GetTextView().GetView().SetVisible(true);
  GetView().SetSize(closed_size_);
  if (HoldsFocus()) Focus(*this);
  RemoveFocusables(FocusableParts());
  UpdateStateColours();
  refresh_hold_.Release();
  Report({CallbackCode::kTimer, kPopupClosed});
}

void CDateTimeEditor::ClosePopup() {
  if (!open_) return;
  const Ref hold(this);
  SetDisplayValue(edited_);
  Report({CallbackCode::kActivated, edited_});
  HidePopup();
}

void CDateTimeEditor::CancelPopup() {
  if (!open_) return;
  const Ref hold(this);
  Report({CallbackCode::kActivated});
  HidePopup();
}

void CDateTimeEditor::StepField(TimeField::Step step) {
  step(edited_);
  ShowFields();
}

void CDateTimeEditor::ShowFields() {
  Correct(edited_);
  for (size_t index = 0; index < kFields; ++index) {
    GetField(index).SetDisplayValue(fields_[index].text(edited_));
  }
}

bool CDateTimeEditor::OnKeyAction(KeyAction action) {
  const Ref hold(this);
  if (action == KeyAction::kEnter && IsEnabled()) {
    open_ ? ClosePopup() : BuildPopup();
    return true;
  }
  if (action == KeyAction::kEscape && open_) {
    HidePopup();
    return true;
  }
  return CControl::OnKeyAction(action);
}

// The part that has the focus posts its keys as events.
void CDateTimeEditor::OnEvent(WidgetEvent event) {
  if (event == WidgetEvent::kFocusGained || event == WidgetEvent::kFocusLost) FollowFocus();
  if (open_ && OnArrow(event)) return;
  if (event == WidgetEvent::kTab) return GetView().PostEvent(event);
  CControl::OnEvent(event);
}

bool CDateTimeEditor::OnArrow(WidgetEvent arrow) {
  const bool across = arrow == WidgetEvent::kLeft || arrow == WidgetEvent::kRight;
  if (!across && arrow != WidgetEvent::kUp && arrow != WidgetEvent::kDown) return false;
  const bool forward = arrow == WidgetEvent::kRight || arrow == WidgetEvent::kUp;
  if (set_->IsFocused() || cancel_->IsFocused()) {
    Focus(set_->IsFocused() ? *cancel_ : *set_);
  } else if (across) {
    Focus(GetField((field_ + (forward ? 1 : kFields - 1)) % kFields));
  } else {
    StepField(forward ? fields_[field_].next : fields_[field_].previous);
  }
  return true;
}

void CDateTimeEditor::FollowFocus() {
  for (size_t index = 0; index < kFields; ++index) {
    CStaticText& field = GetField(index);
    const bool focused = field.IsFocused();
    if (focused) field_ = index;
    field.SetFrameColors(focused ? theme::kFocusEdge : theme::kFieldEdge,
                         focused ? theme::kFocusTint : theme::kField);
  }
  // Left open, it would keep the application from refreshing the page.
  if (open_) close_if_left_.Post();
}

void CDateTimeEditor::OnClick(const PointerEvent& /*event*/) {
  // A click between the parts has given the focus to the editor itself.
  if (open_) Focus(GetField(field_));
}

void CDateTimeEditor::OnClickOutside(const PointerEvent& event) {
  if (event.hit == nullptr || event.hit == &GetView() || event.hit->IsDescendantOf(GetView()))
    return;
  HidePopup();
}

}  // namespace orvo
