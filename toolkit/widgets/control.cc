#include "toolkit/widgets/control.h"

#include "toolkit/application/application.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {
namespace {

struct KeyEvent {
  KeyAction action;
  WidgetEvent event;
};

constexpr KeyEvent kKeyEvents[] = {
    {KeyAction::kLeft, WidgetEvent::kLeft},     {KeyAction::kRight, WidgetEvent::kRight},
    {KeyAction::kUp, WidgetEvent::kUp},         {KeyAction::kDown, WidgetEvent::kDown},
    {KeyAction::kPageUp, WidgetEvent::kPageUp}, {KeyAction::kPageDown, WidgetEvent::kPageDown},
    {KeyAction::kHome, WidgetEvent::kHome},     {KeyAction::kEnd, WidgetEvent::kEnd},
    {KeyAction::kTab, WidgetEvent::kTab},
};

Point ScrolledPosition(const CViewNode& child, const Rect& item, const Rect& viewport, int offset,
                       Axis axis, ScrollEdge edge) {
  const int shift = edge == ScrollEdge::kNear
                        ? viewport.near_edge(axis) + offset - item.near_edge(axis)
                        : viewport.far_edge(axis) - offset - item.far_edge(axis);
  return child.GetPosition() + (axis == Axis::kX ? Point{shift, 0} : Point{0, shift});
}

bool NamesColorOrPicture(PropertyList list) {
  const auto names_picture = [list](const ImageProperty& picture) {
    return list.Find(picture.id) || list.Find(picture.file);
  };
  return std::any_of(kEveryLook.begin(), kEveryLook.end(), [&](Look look) {
    return list.Find(property::kTextColor[look]) || list.Find(property::kBackground[look]) ||
           list.Find(property::kBorderColor[look]) || list.Find(property::kFillColor[look]) ||
           names_picture(property::kImage[look]) || names_picture(property::kIcon[look]);
  });
}

}  // namespace

CControl::CControl(CViewNode& parent) : CWidget(parent) {
  CViewNode& view = GetView();
  view.SetFill(false);
  view.SetBorder(false);
  view.SetHitTarget(true);
  SetLabelInset({});
  SetFrame({.fill = kNoColor,
            .border = kNoColor,
            .corner_radius = 0,
            .inset = theme::kControlFrameInset});
}

void CControl::ApplyProperties(PropertyList list) {
  if (!std::exchange(has_properties_, true)) {
    const PropertyList look = GetDefaultLook();
    if (!look.empty() && !NamesColorOrPicture(list)) ApplyProperties(ScaleProperties(look));
  }
  ReadStyle(list);
  for (const PropertyRecord& record : list) ApplyToView(record);
  if (const std::optional<ImageReference> image = style_.image[Look::kNormal].Get()) {
    GetView().SetImageById(*image);
  }
}

void CControl::ReadStyle(PropertyList list) {
  for (const Look look : kEveryLook) {
    list.Read(property::kTextColor[look], style_.text[look]);
    list.Read(property::kBackground[look], style_.background[look]);
    list.Read(property::kBorderColor[look], style_.border[look]);
    list.Read(property::kFillColor[look], style_.fill[look]);
    style_.image.Read(look, list, property::kImage[look]);
    style_.icon.Read(look, list, property::kIcon[look]);
  }
  list.Read(property::kMarkedTextColor, style_.marked_text);
  list.Read(property::kTextSize, style_.font.size);
  const EFI_GUID* font = list.Find(property::kFont).value_or(nullptr);
  SetFontName(font != nullptr ? std::optional(*font) : std::nullopt);

  WidgetFrame frame = GetFrame();
  list.Read(property::kCornerRadius, frame.corner_radius);
  list.Read(property::kFrameInset, frame.inset);
  SetFrame(frame);

  list.Read(property::kOrientation, style_.orientation);
  list.Read(property::kCrossExtra, style_.cross_extra);
  list.Read(property::kStartX, style_.start.x);
  list.Read(property::kStartY, style_.start.y);
  list.Read(property::kHorizontalGap, style_.gap.x);
  list.Read(property::kVerticalGap, style_.gap.y);
  list.Read(property::kListStart, style_.list_start);
  list.Read(property::kListGap, style_.list_gap);
}

void CControl::ApplyToView(const PropertyRecord& record) {
  CViewNode& view = GetView();
  const int number = record.number;
  const bool flag = number != 0;
  switch (record.id) {
    case property::kX.id:
      return view.SetX(number);
    case property::kY.id:
      return view.SetY(number);
    case property::kWidth.id:
      return view.SetWidth(number);
    case property::kHeight.id:
      return view.SetHeight(number);
    case property::kHMargin.id:
      view.SetHMargin(number);
      GetLabelView().SetHMargin(number);
      return GetLabelView().SetX(number);
    case property::kVMargin.id:
      view.SetVMargin(number);
      GetLabelView().SetVMargin(number);
      return GetLabelView().SetY(number);
    case property::kTextColor.normal.id:
      return view.SetForegroundColor(style_.text.normal);
    case property::kBackground.normal.id:
      return view.SetBackgroundColor(style_.background.normal);
    case property::kAlpha.id:
      return view.SetAlpha(property::kAlpha.ValueOf(record));
    case property::kAutoHeight.id:
      return view.SetAutoHeight(flag);
    case property::kAutoWidth.id:
      return view.SetAutoWidth(flag);
    case property::kAutoSize.id:
      return view.SetAutoSize(flag);
    case property::kSelectable.id:
      return view.SetSelectable(flag);
    case property::kLinkMarking.id:
      return view.SetLinkMarking(flag);
    case property::kFill.id:
      return view.SetFill(flag);
    case property::kBorder.id:
      return view.SetBorder(flag);
    case property::kShadow.id:
      return view.SetShadow(flag);
    case property::kKeyToNeighbour.id:
      return view.SetKeyToNeighbour(flag);
    default:
      return;
  }
}

void CControl::ApplyFontTo(CTextView& text) const {
  const Font& given = style_.font;
  text.SetFont({given.size != 0 ? given.size : text.GetFont().size,
                given.key ? given.key : text.GetFont().key});
}

Look CControl::GetLook() const {
  if (state_ == ControlState::kDisabled) return Look::kDisabled;
  if (hovered_) return focused_ ? Look::kHoverFocused : Look::kHover;
  return focused_ ? Look::kFocused : Look::kNormal;
}

void CControl::UpdateStateColours() { ShowFrameColors(GetLook()); }

void CControl::ShowBackground(Look look) {
  const Color color = style_.background[look];
  if (color != kNoColor || look == Look::kNormal) GetView().SetBackgroundColor(color);
}

void CControl::ShowTextColor(Look look, CTextView& text) const {
  if (style_.text[look] != kNoColor) text.GetView().SetForegroundColor(style_.text[look]);
}

void CControl::ShowFrameColors(Look look) {
  const Color border = style_.border[look];
  const Color fill = style_.fill[look];
  SetFrameColors(border != kNoColor ? border : GetFrame().border,
                 fill != kNoColor ? fill : GetFrame().fill);
}

void CControl::SetState(ControlState state) {
  state_ = state;
  // A control that is not enabled does not follow the pointer, and would miss its leave.
  if (!IsEnabled() && std::exchange(hovered_, false)) {
    GetView().PostEvent(WidgetEvent::kPointerLeft);
  }
  GetView().SetVisible(state != ControlState::kHidden || ShowsWhenHidden());
  GetView().SetEnabled(IsEnabled());
}

void CControl::SetDimmed(bool on) {
  if (std::exchange(dimmed_, on) != on) UpdateStateColours();
}

void CControl::RegisterForFocus() {
  if (GetView().GetSelectable())
    CGuiApplication::Instance().RegisterFocusable(GetView(), IsEnabled());
}

CViewNode* CControl::FindFocusable(FocusQuery query) {
  return CFocusManager::Instance().FindFocusable(query);
}

void CControl::ReorderFocusRange(std::span<CViewNode* const> views) {
  CFocusManager::Instance().ReorderRange(views);
}

void CControl::InsertFocusables(const CViewNode& after, std::span<CViewNode* const> views) {
  CFocusManager::Instance().InsertAfter(after, views);
}

void CControl::RemoveFocusables(std::span<CViewNode* const> views) {
  CFocusManager::Instance().RemoveRange(views);
}

const KeyData& CControl::GetKeyData() { return CGuiApplication::Instance().GetLastKey(); }

ControlReport CControl::Report(ControlReport report) {
  const Ref hold(this);
  // A copy, for the application may give the control another meanwhile.
  if (const WidgetCallback callback = callback_) callback(record_, report);
  return report;
}

bool CControl::IsActive() const {
  return HasCallback() && record_ != nullptr && GetView().GetSelectable();
}

void CControl::ReportIfActive(CallbackCode code, DisplayValue value) {
  if (IsActive()) Report({code, std::move(value)});
}

void CControl::RaiseActivateCallback() {
  if (IsEnabled()) ReportIfActive(CallbackCode::kActivated);
}

void CControl::OnPointerMove(const PointerEvent& /*event*/) {
  if (std::exchange(hovered_, true)) return;
  GetView().PostEvent(WidgetEvent::kPointerEntered);
  if (IsActive()) CRedrawManager::Instance().SetCursorImage(Image::kActiveCursor);
}

void CControl::OnPointerLeave(const PointerEvent& /*event*/) {
  hovered_ = false;
  GetView().PostEvent(WidgetEvent::kPointerLeft);
  if (IsActive()) CRedrawManager::Instance().SetCursorImage(Image::kCursor);
}

void CControl::OnFocus() {
  focused_ = true;
  FocusedView() = &GetView();
  GetView().PostEvent(WidgetEvent::kFocusGained);
}

void CControl::OnBlur() {
  focused_ = false;
  GetView().PostEvent(WidgetEvent::kFocusLost);
}

bool CControl::OnKeyAction(KeyAction action) {
  for (const KeyEvent& key : kKeyEvents) {
    if (key.action != action) continue;
    GetView().PostEvent(key.event);
    return true;
  }
  return false;
}

bool CControl::ActivateOnEnter(KeyAction action) {
  if (action != KeyAction::kEnter) return CControl::OnKeyAction(action);
  if (IsEnabled()) Activate();
  return true;
}

void CControl::OnEvent(WidgetEvent event) {
  if (event == WidgetEvent::kRevealFocus || event == WidgetEvent::kFocusGained ||
      event == WidgetEvent::kFocusLost) {
    GetView().PostEvent(event);
  }
}

void CControl::JoinFocusPath() {
  GetView().SetUserData(FocusedView().get());
  FocusedView() = &GetView();
  GetView().PostEvent(WidgetEvent::kFocusGained);
}

void CControl::JoinAndMarkFocusPath() {
  JoinFocusPath();
  GetView().MarkLastLinked();
}

void CControl::ScrollChildTo(CViewNode& child, const CViewNode& item, const CViewNode& viewport,
                             int offset, Axis axis, ScrollEdge edge) {
  if (!child_move_) child_move_ = std::make_unique<ChildMove>();
  child_move_->child = &child;
  child_move_->start = child.GetPosition();
  child_move_->end =
      ScrolledPosition(child, item.GetBounds(), viewport.GetBounds(), offset, axis, edge);
  child_move_->animation.Start();
}

void CControl::PlaceChild(CViewNode& child, const CViewNode& item, const CViewNode& viewport,
                          int offset, ScrollEdge edge) {
  StopChildMove();
  child.SetPosition(
      ScrolledPosition(child, item.GetBounds(), viewport.GetBounds(), offset, Axis::kY, edge));
}

void CControl::FinishChildMove() {
  if (!child_move_ || !child_move_->animation.IsRunning()) return;
  StopChildMove();
  if (child_move_->child) child_move_->child->SetPosition(child_move_->end);
}

void CControl::ChildMove::OnAnimationProgress(CAnimation& /*animation*/, double eased) {
  if (child) child->SetPosition(Interpolate(start, end, eased));
}

CControl* ControlOf(const CViewNode* view) {
  CViewObject* owner = view != nullptr ? view->GetOwner() : nullptr;
  return owner != nullptr ? owner->AsControl() : nullptr;
}

KeyAction KeyOf(WidgetEvent event) {
  for (const KeyEvent& key : kKeyEvents) {
    if (key.event == event) return key.action;
  }
  return KeyAction::kNone;
}

void CResponsiveControl::SetState(ControlState state) {
  CControl::SetState(state);
  if (state != ControlState::kHidden) UpdateStateColours();
}

void CResponsiveControl::OnPointerMove(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CControl::OnPointerMove(event);
  UpdateStateColours();
}

void CResponsiveControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CControl::OnPointerLeave(event);
  UpdateStateColours();
}

void CResponsiveControl::OnFocus() {
  CControl::OnFocus();
  UpdateStateColours();
}

void CResponsiveControl::OnBlur() {
  CControl::OnBlur();
  UpdateStateColours();
}

}  // namespace orvo
