#include "toolkit/widgets/clock_display.h"

#include "core/strings/languages.h"
#include "core/strings/weekdays.h"
#include "platform/uefi/system_table.h"
#include "toolkit/render/screen.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr Size kDateSize{70, 15};
constexpr Size kTimeSize{82, 36};
constexpr int kDateDrop = 4;
constexpr int kTimeRise = 2;

constexpr Properties kButton{
    Box{kDateSize.width + kTimeSize.width + theme::kTightGap, 5, 14, 14},
    property::kKeepProportions(true),
    property::kImage.normal(Image::kClockSettings),
    // The clock itself takes the focus.
    property::kSelectable(false),
    property::kActivateUnselectable(true),
};

CTextView& MakeLine(CViewNode& parent, int text_size, Size size) {
  auto& line = MakeViewObject<CTextView>(parent);
  line.SetTextSize(ScaleY(text_size));
  line.SetMultiLine(false);
  line.GetView().SetForegroundColor(theme::kText);
  line.GetView().SetSize({ScaleX(size.width), ScaleY(size.height)});
  return line;
}

void CenterAt(const CTextView& line, int y) {
  line.GetView().SetY(y - line.GetView().GetHeight() / 2);
}

}  // namespace

CClockDisplay::CClockDisplay(CViewNode& parent)
    : CResponsiveControl(parent),
      button_(MakeViewObject<CButton>(GetLabelView())),
      time_(MakeLine(GetLabelView(), theme::kClockTimeSize, kTimeSize)),
      date_(MakeLine(GetLabelView(), theme::kCaptionSize, kDateSize)),
      weekday_(MakeLine(GetLabelView(), theme::kCaptionSize, kDateSize)) {
  GetView().SetSelectable(true);
  time_.GetView().SetX(ScaleX(kDateSize.width));
  button_.ApplyProperties(ScaleProperties(kButton));
  button_.BindRecord(&button_record_);
  button_.SetCallback([this](BoundRecord*, ControlReport& report) { OnButtonCallback(report); });
  CControlTimerService::Instance().AddTimer(timer_, 1);
}

PropertyList CClockDisplay::GetDefaultLook() const { return look::kClock; }

void CClockDisplay::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  for (const Look look : kEveryLook) {
    if (style().icon[look]) button_.style().image.Edit(look) = style().icon[look];
  }
  button_.UpdateStateColours();
  for (CTextView* line : {&time_, &date_, &weekday_}) line->SetFontKey(style().font.key);
  ReadClock();
  UpdateStateColours();
}

void CClockDisplay::OnHeightChanged() {
  FitLabelHeight();
  const int height = GetView().GetHeight();
  CenterAt(date_, height / 4 + ScaleY(kDateDrop));
  CenterAt(time_, height / 2 - ScaleY(kTimeRise));
  CenterAt(weekday_, height / 4 + height / 2);
}

void CClockDisplay::Tick() {
  if (GetView().IsShown()) ReadClock();
}

void CClockDisplay::ReadClock() {
  EFI_TIME now = {};
  if (Runtime().GetTime(&now, nullptr) != EFI_SUCCESS) return;
  date_.SetText(ValueToText(now, ValueKind::kDate).value_or(u""));
  time_.SetText(TimeValueToText(now, /*short_form=*/true));
  const int day = DayOfWeek(now);
  if (day != named_day_ || named_language_ != CurrentLanguage()) {
    weekday_.SetText(WeekdayName(now));
    named_day_ = day;
    named_language_ = CurrentLanguage();
  }
}

void CClockDisplay::SetState(ControlState state) {
  CResponsiveControl::SetState(state);
  button_.SetState(state);
  Tick();
}

void CClockDisplay::UpdateStateColours() {
  Look look = IsFocused() ? Look::kFocused : Look::kNormal;
  if (IsHovered() && style().text.hover != kNoColor) look = Look::kHover;
  for (CTextView* line : {&time_, &date_, &weekday_}) ShowTextColor(look, *line);
  ShowBackground(IsEnabled() ? GetLook() : Look::kNormal);
}

void CClockDisplay::Activate() { RaiseActivateCallback(); }

void CClockDisplay::OnButtonCallback(const ControlReport& report) {
  if (report.code == CallbackCode::kActivated) Activate();
}

void CClockDisplay::OnPointerMove(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CResponsiveControl::OnPointerMove(event);
  PassPointerMoveOn(event);
}

void CClockDisplay::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CResponsiveControl::OnPointerLeave(event);
  PassPointerLeaveOn(event);
}

}  // namespace orvo
