#include "toolkit/widgets/combo_box.h"

#include "toolkit/application/application.h"
#include "toolkit/containers/focus_search.h"
#include "toolkit/layouts/ordered_layout.h"
#include "toolkit/render/screen.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

// In design units.
constexpr int kArrowSize = 12;
constexpr int kSidePadding = 12;
constexpr int kListGap = 2;

// Besides the box's own, its margin is kept this many times to the right of the button.
constexpr int kButtonMargins = 3;

// The part of the screen in which the view's children can be seen.
Rect ClipAreaOf(const CViewNode& view) {
  Rect area = CScreen::Instance().GetView().GetBounds();
  for (const CViewNode* above = view.GetParent(); above != nullptr; above = above->GetParent()) {
    if (above->GetClipChildren()) area = area.Intersection(above->GetBounds());
  }
  return area;
}

// What lies around the box's row: usually the page, or the window of its list.
int BoundingBottomOf(const CViewNode& view, const Rect& clip) {
  const CViewNode* row = view.GetOwnedAncestor();
  const CViewNode* around = row != nullptr ? row->GetOwnedAncestor() : nullptr;
  return around != nullptr ? std::min(around->GetBounds().bottom, clip.bottom) : clip.bottom;
}

}  // namespace

CComboBox::CComboBox(CViewNode& parent)
    : CResponsiveControl(parent),
      text_(MakeViewObject<CTextView>(GetLabelView())),
      button_(MakeViewObject<CButton>(GetLabelView())),
      button_size_{ScaleY(kArrowSize), ScaleY(kArrowSize)},
      text_x_(ScaleX(kSidePadding)) {
  GetLabelView().SetClipChildren(false);
  GetView().SetFill(true);
  SetFrameColors(theme::kControlBorder, kNoColor);
  style().image = {.normal = ImageReference(Image::kComboArrow),
                   .focused = ImageReference(Image::kComboArrowLit),
                   .hover = ImageReference(Image::kComboArrowLit)};

  text_.SetTextSize(ScaleY(theme::kControlTextSize));
  text_.SetMultiLine(false);
  // It is the box that takes the focus, never its button.
  button_.ApplyProperties(Properties{property::kSelectable(false),
                                     property::kActivateUnselectable(true),
                                     property::kImage.normal(Image::kComboArrow)});
  button_.BindRecord(&button_record_);
  button_.SetCallback([this](BoundRecord*, ControlReport& report) {
    if (report.code == CallbackCode::kActivated) Toggle();
  });
  UpdateDecorations();
}

CComboBox::~CComboBox() {
  if (!open_) return;
  PutBackRaised();
}

PropertyList CComboBox::GetDefaultLook() const { return look::kEditField; }

CDropDownList& CComboBox::GetList() {
  if (list_ == nullptr) BuildList();
  return *list_;
}

// The list is told, in the same order, what it would have been told since the box was made. It
// shows every option, so from now on the box holds them all read, as the list does.
void CComboBox::BuildList() {
  ValueDescription read = GetValue();
  ReadEveryOption(read);
  CResponsiveControl::SetValue(std::move(read));
  list_ = &MakeViewObject<CDropDownList>(GetView(), CDropDownList::Role::kPopup);
  list_->SetCallback([this](BoundRecord*, ControlReport& report) { OnListReport(report); });
  if (list_look_) ApplyListLook(*std::exchange(list_look_, std::nullopt));
  list_->SetValueKind(GetValueKind());
  list_->SetValueStorageKind(GetValueStorageKind());
  list_->SetValue(GetValue());
  // The selection first, since the shown value may be one that the list does not take.
  list_->SetDisplayValue(selection_);
  list_->SetDisplayValue(GetDisplayValue());
  list_->GetView().SetWidth(GetView().GetWidth());
}

// As the list takes a shown value: only an index among its choices.
void CComboBox::KeepSelection(const DisplayValue& value) {
  const std::optional<uint64_t> index = value.number();
  const auto* options = std::get_if<OptionList>(&GetValue());
  if (GetValueKind() != ValueKind::kOptionString || !index || options == nullptr ||
      *index >= CountChoices(*options)) {
    return;
  }
  selection_ = *index;
}

void CComboBox::ApplyProperties(PropertyList list) {
  const bool outer = std::exchange(applying_, true);
  CResponsiveControl::ApplyProperties(list);
  applying_ = outer;
  list.Read(property::kMayOpenUpward, may_open_upward_);
  list.Read(property::kComboButtonWidth, button_size_.width);
  list.Read(property::kComboButtonHeight, button_size_.height);
  list.Read(property::kTextX, text_x_);
  list.Read(property::kBorder, border_);
  list.Read(property::kShadow, shadow_);
  if (const auto place = list.Find(property::kFieldVAlign)) text_.SetVerticalPlacement(*place);
  if (const auto inset = list.Find(property::kTextInset)) text_.SetInsets({*inset, 0});
  ApplyFontTo(text_);
  PassPropertiesToList(list);
  Arrange();
  UpdateDecorations();
}

void CComboBox::PassPropertiesToList(PropertyList list) {
  // The list continues the outline of the focused box.
  ListLook passed{.frame = GetFrame(), .shadow = shadow_};
  passed.frame.border = style().border.focused;
  Properties found;  // Gathered on the stack, to be kept in one block.
  const auto pass = [&]<typename T>(const Property<T>& name) {
    if (const std::optional<T> value = list.Find(name)) found.Add(name(*value));
  };
  pass(property::kFont);
  pass(property::kTextSize);
  pass(property::kTextColor.disabled);
  for (const Look look : kEveryLook) {
    for (const auto* family : {&property::kListTextColor, &property::kListBackground,
                               &property::kRowTextColor, &property::kRowBackground}) {
      pass((*family)[look]);
    }
  }
  passed.properties.assign(found.begin(), found.end());
  if (list_ == nullptr && !list_look_) {
    list_look_ = std::move(passed);
    return;
  }
  ApplyListLook(passed);
}

void CComboBox::ApplyListLook(const ListLook& look) {
  CDropDownList& list = GetList();
  list.ApplyProperties(look.properties);
  // It must hide what it lies over.
  const Color ground = list.style().background.normal;
  WidgetFrame frame = look.frame;
  frame.fill = AlphaOf(ground) == kOpaqueAlpha ? ground : theme::kRaisedPanel;
  list.SetFrame(frame);
  list.GetView().SetShadow(look.shadow);
}

void CComboBox::Arrange() {
  FitLabelWidth();
  FitLabelHeight();
  const CViewNode& view = GetView();
  const int padding = std::max(kButtonMargins * view.GetHMargin(), ScaleX(kSidePadding));
  const int button_x = view.GetWidth() - padding - button_size_.width;
  button_.GetView().SetSize(button_size_);
  button_.GetView().SetPosition(
      {button_x, (view.GetHeight() - button_size_.height) / 2 - view.GetVMargin()});
  text_.GetView().SetX(text_x_);
  text_.GetView().SetSize({std::max(button_x - text_x_ - ScaleX(theme::kTightGap), 0),
                           view.GetHeight() - 2 * view.GetVMargin()});
  if (list_ != nullptr) list_->GetView().SetWidth(view.GetWidth());
}

void CComboBox::SetValueKind(ValueKind kind) {
  CResponsiveControl::SetValueKind(kind);
  if (list_ != nullptr) list_->SetValueKind(kind);
}

void CComboBox::SetValueStorageKind(ValueStorageKind kind) {
  CResponsiveControl::SetValueStorageKind(kind);
  if (list_ != nullptr) list_->SetValueStorageKind(kind);
}

void CComboBox::SetValue(ValueDescription description) {
  // What a built list is given it reads at once, and a list that reads the same changes nothing.
  if (list_ != nullptr) ReadEveryOption(description);
  if (description == GetValue()) return;
  const auto* options = std::get_if<OptionList>(&description);
  // A list keeps the last options that it was given, which the box would no longer hold.
  if (list_ == nullptr && options == nullptr && std::holds_alternative<OptionList>(GetValue())) {
    BuildList();
  }
  if (list_ != nullptr) {
    list_->SetValue(description);
  } else if (options != nullptr) {
    selection_ = std::min(selection_, std::max<size_t>(CountChoices(*options), 1) - 1);
  }
  CResponsiveControl::SetValue(std::move(description));
  if (!open_) return;
  if (list_->GetRowCount() == 0) return Close();
  PlaceList();
}

void CComboBox::SetDisplayValue(DisplayValue value) {
  if (list_ != nullptr) {
    list_->SetDisplayValue(value);
  } else {
    KeepSelection(value);
  }
  const size_t index = GetValueKind() == ValueKind::kOptionString ? value.number().value_or(0) : 0;
  CResponsiveControl::SetDisplayValue(std::move(value));
  const auto* options = std::get_if<OptionList>(&GetValue());
  if (options != nullptr && index < options->size()) ShowOption(*options, index);
}

void CComboBox::ShowOption(const OptionList& options, size_t index) {
  const std::u16string& text = options.TextAt(index);
  const std::optional<ColoredOption> status = FindStatus(options);
  const ColoredOption shown =
      status
          ? *status
          : ParseColoredOption(text).value_or(ColoredOption{options.text ? *options.text : text});
  status_ = status.has_value();
  option_color_ = shown.color;
  option_background_ = shown.background;
  text_.SetText(shown.text);
  UpdateDecorations();
}

void CComboBox::SetState(ControlState state) {
  if (state != ControlState::kNormal) Close();
  CResponsiveControl::SetState(state);
  UpdateDecorations();
}

void CComboBox::UpdateDecorations() {
  GetView().SetBorder(border_ && !status_);
  GetView().SetShadow(shadow_ && !status_);
  button_.SetState(status_ ? ControlState::kHidden : GetState());
  UpdateStateColours();
}

void CComboBox::UpdateStateColours() {
  const Look look = GetLook();
  // A look that was given no colour has that of the next plainer one.
  const auto pick = [look](const PerLook<Color>& colors) {
    const Color plainer =
        look == Look::kHoverFocused && colors.focused != kNoColor ? colors.focused : colors.normal;
    return colors[look] != kNoColor ? colors[look] : plainer;
  };
  const auto unless_disabled = [look](Color own, Color usual) {
    return own != kNoColor && look != Look::kDisabled ? own : usual;
  };
  text_.GetView().SetForegroundColor(unless_disabled(option_color_, pick(style().text)));
  SetFrameColors(pick(style().border), unless_disabled(option_background_, pick(style().fill)));

  const bool lit = IsEnabled() && (IsFocused() || IsHovered());
  const Look lit_look = IsFocused() ? Look::kFocused : Look::kHover;
  const LookImage& arrow = style().image[lit ? lit_look : Look::kNormal];
  for (const Look each : kEveryLook) button_.style().image.Edit(each) = arrow;
  button_.UpdateStateColours();
}

void CComboBox::Open() {
  if (open_ || !IsEnabled() || GetList().GetRowCount() == 0) return;
  GetView().PostEvent(WidgetEvent::kRevealFocus);
  open_ = true;
  list_->PopUp();
  PlaceList();
  RaiseOverNeighbours();
  refresh_hold_.Take();
}

void CComboBox::PlaceList() {
  CViewNode& list = list_->GetView();
  const Rect box = GetView().GetBounds();
  const Rect clip = ClipAreaOf(GetView());
  const int gap = ScaleY(kListGap);
  const int above = box.top - gap - clip.top;
  const int below = clip.bottom - gap - box.bottom;
  const bool overhangs = box.bottom + gap + list.GetHeight() > BoundingBottomOf(GetView(), clip);
  const bool upward = may_open_upward_ && overhangs && (above >= list.GetHeight() || above > below);

  // Where there is too little room it scrolls sooner, so that no row is out of reach.
  list.SetHeight(std::min(list.GetHeight(), std::max(upward ? above : below, box.height())));
  list.SetPosition({0, upward ? -gap - list.GetHeight() : box.height() + gap});
  list_->RevealHighlight(ScrollMotion::kAtOnce);
}

// Up to the view that clips the list anyway, or to the page.
void CComboBox::RaiseOverNeighbours() {
  for (CViewNode* view = &GetView(); view->GetParent() != nullptr; view = view->GetParent()) {
    CViewNode& parent = *view->GetParent();
    if (view->GetClipChildren() || &parent == &CScreen::Instance().GetView()) break;
    raised_.push_back({view, view->GetNextSibling()});
    parent.BringToFront(*view);
  }
}

void CComboBox::PutBackRaised() {
  for (const Raised& raised : std::exchange(raised_, {})) {
    CViewNode* parent = raised.view ? raised.view->GetParent() : nullptr;
    if (parent != nullptr && raised.next && raised.next->GetParent() == parent) {
      parent->MoveBefore(*raised.view, raised.next.get());
    }
  }
}

void CComboBox::Close() {
  if (!std::exchange(open_, false)) return;
  list_->PopDown();
  PutBackRaised();
  refresh_hold_.Release();
  RestoreOrderAround(GetView());
  GetView().PostEvent(WidgetEvent::kListClosed);
}

void CComboBox::Toggle() {
  if (open_) return Close();
  const Ref hold(this);
  MoveFocusTo(&GetView());
  // Only through the focus does it hear of Esc and of clicks elsewhere.
  if (IsFocused()) Open();
}

void CComboBox::OnListReport(const ControlReport& report) {
  const Ref hold(this);
  Close();
  if (report.code == CallbackCode::kActivated) Report(report);
}

void CComboBox::OnClick(const PointerEvent& /*event*/) {
  if (IsEnabled()) Toggle();
}

void CComboBox::OnClickOutside(const PointerEvent& event) {
  const bool inside = event.hit != nullptr && event.hit->IsDescendantOf(GetView());
  const bool dragging = list_ != nullptr && list_->GetScrollView().IsDragging();
  if (!inside && !dragging) Close();
}

bool CComboBox::OnKeyAction(KeyAction action) {
  if (open_) {
    if (action != KeyAction::kLeft && action != KeyAction::kRight)
      return list_->OnKeyAction(action);
    Close();
    return true;
  }
  if (action == KeyAction::kEnter) {
    Open();
    return true;
  }
  if (action == KeyAction::kPlus || action == KeyAction::kMinus) {
    return !IsEnabled() || GetList().OnKeyAction(action);
  }
  return CResponsiveControl::OnKeyAction(action);
}

void CComboBox::OnBlur() {
  Close();
  CResponsiveControl::OnBlur();
}

}  // namespace orvo
