#include "toolkit/widgets/drop_down_list.h"

#include "toolkit/containers/focus_search.h"
#include "toolkit/layouts/stack_layout.h"
#include "toolkit/render/screen.h"
#include "toolkit/widgets/default_looks.h"
#include "toolkit/widgets/list_item.h"
#include "toolkit/widgets/option_text.h"

namespace orvo {
namespace {

constexpr size_t kMostVisibleRows = 10;
// From the view's edges to the rows, which lie inside the frame.
constexpr Point kRowInset{theme::kControlFrameInset, theme::kControlFrameInset + 1};

Color GivenOr(Color given, Color fallback) { return given != kNoColor ? given : fallback; }

}  // namespace

CDropDownList::CDropDownList(CViewNode& parent, Role role)
    : CScrollingControl(parent, Axis::kY), role_(role) {
  SetClassId(kClassId);
  InstallLayout<CStackLayout>(content()).SetAxis(Axis::kY);
  content().SetAutoHeight(true);
  GetScrollView().GetView().SetPosition(kRowInset);
  CViewNode& view = GetView();
  view.SetFill(true);
  view.SetBorder(true);
  view.SetShadow(true);
  SetFrameColors(theme::kControlBorder, theme::kBlack);
  style().text.normal = theme::kText;
  style().background = {.focused = theme::kFocusTint, .hover = theme::kHoverTint};
  if (role == Role::kPopup) PopDown();
}

PropertyList CDropDownList::GetDefaultLook() const { return look::kDropDownList; }

void CDropDownList::ApplyProperties(PropertyList list) {
  CScrollingControl::ApplyProperties(list);
  list.Read(property::kFitRows, fit_rows_);
  list.Read(property::kCloseOnClickOutside, close_on_click_outside_);
  for (const Look look : kEveryLook) {
    list.Read(property::kListTextColor[look], style().text[look]);
    list.Read(property::kListBackground[look], style().background[look]);
    list.Read(property::kRowTextColor[look], row_text_[look]);
    list.Read(property::kRowBackground[look], row_background_[look]);
  }
  SetFrameColors(list.Find(property::kBorderColor.normal).value_or(GetFrame().border),
                 list.Find(property::kFillColor.normal).value_or(GetFrame().fill));
  FillRows();
}

void CDropDownList::OnWidthChanged() {
  FitLabelWidth();
  const int width = GetLabelView().GetWidth() - 2 * kRowInset.x;
  GetScrollView().GetView().SetWidth(width);
  content().SetWidth(width);
  FillRows();
}

void CDropDownList::OnHeightChanged() {
  FitLabelHeight();
  GetScrollView().GetView().SetHeight(GetLabelView().GetHeight() - 2 * kRowInset.y);
}

size_t CDropDownList::GetRowCount() const { return CountChoices(options_); }

void CDropDownList::SetValue(ValueDescription description) {
  ReadEveryOption(description);
  CScrollingControl::SetValue(std::move(description));
  const auto* list = std::get_if<OptionList>(&GetValue());
  if (list == nullptr || list->entries == options_) return;
  LightHighlight(false);
  options_ = list->entries;
  const size_t last = std::max<size_t>(GetRowCount(), 1) - 1;
  selected_ = std::min(selected_, last);
  highlight_ = std::min(highlight_, last);
  FillRows();
  RevealHighlight(ScrollMotion::kAtOnce);
}

void CDropDownList::SetDisplayValue(DisplayValue value) {
  CScrollingControl::SetDisplayValue(std::move(value));
  const std::optional<uint64_t> index = GetDisplayValue().number();
  if (GetValueKind() != ValueKind::kOptionString || !index || *index >= GetRowCount()) return;
  selected_ = *index;
  SetHighlight(selected_);
  RevealHighlight(ScrollMotion::kAtOnce);
}

void CDropDownList::FillRows() {
  if (role_ == Role::kPopup && !GetView().GetVisible()) return;
  {
    const LayoutHold once(content());
    for (; rows_.size() > GetRowCount(); rows_.pop_back()) {
      content().RemoveChild(rows_.back().item->GetView());
    }
    while (rows_.size() < GetRowCount()) {
      auto& row = MakeViewObject<CListItem>(content(), content().GetWidth());
      row.SetActionProxy(CActionProxy([this](uint32_t index) { OnRowActivated(index); }),
                         static_cast<uint32_t>(rows_.size()));
      rows_.push_back({&row, &CViewNode::Create(row.GetView())});
    }
    for (size_t i = 0; i < rows_.size(); ++i) FillRow(*rows_[i].item, options_[i].text);
  }
  LightHighlight(true);
  FitHeight();
}

void CDropDownList::FillRow(CListItem& row, std::u16string_view text) const {
  ControlStyle& look_of_row = row.style();
  for (const Look look : kEveryLook) {
    look_of_row.text[look] = GivenOr(row_text_[look], style().text[look]);
    look_of_row.background[look] = GivenOr(row_background_[look], style().background[look]);
  }
  look_of_row.background.hover_focused =
      GivenOr(row_background_.hover_focused, look_of_row.background.focused);
  if (const std::optional<ColoredOption> colored = ParseColoredOption(text)) {
    text = colored->text;
    look_of_row.text.normal = GivenOr(colored->color, look_of_row.text.normal);
    look_of_row.background.normal = colored->background;
  }
  ApplyFontTo(row.GetTextView());
  row.GetTextView().SetVerticalPlacement(Alignment::kCenter);
  row.GetView().SetWidth(content().GetWidth());
  row.SetValueKind(ValueKind::kOptionString);
  // Without a text the row would have no height, and a highlight on it could not be seen.
  row.SetDisplayValue(text.empty() ? u" " : text);
  row.UpdateStateColours();
}

void CDropDownList::FitHeight() {
  if (!fit_rows_ || rows_.empty()) return;
  const CViewNode& last = rows_[std::min(rows_.size(), kMostVisibleRows) - 1].item->GetView();
  GetView().SetHeight(last.GetY() + last.GetHeight() + 2 * kRowInset.y);
}

void CDropDownList::PopUp() {
  CViewNode& view = GetView();
  view.SetVisible(true);
  view.SetSelectable(true);
  view.SetHitTarget(true);
  view.RaiseSelf();
  SetFocused(true);
  FillRows();
  ScrollTo(0);
}

void CDropDownList::PopDown() {
  LightHighlight(false);
  SetFocused(false);
  highlight_ = selected_;
  CViewNode& view = GetView();
  view.SetVisible(false);
  view.SetSelectable(false);
  view.SetHitTarget(false);
  view.LowerSelf();
}

void CDropDownList::OnFocus() {
  CScrollingControl::OnFocus();
  LightHighlight(true);
  RevealHighlight(ScrollMotion::kAnimated);
}

void CDropDownList::OnBlur() {
  LightHighlight(false);
  CScrollingControl::OnBlur();
}

// The highlight shows only while the keys would move it.
void CDropDownList::LightHighlight(bool on) {
  if (highlight_ >= rows_.size() || !IsFocused()) return;
  const Row& row = rows_[highlight_];
  row.edge->SetSize({ScaleX(theme::kFocusEdgeWidth), row.item->GetView().GetHeight()});
  row.edge->SetBackgroundColor(on ? theme::kFocusEdge : kNoColor);
  if (on) {
    row.item->OnFocus();
  } else {
    row.item->OnBlur();
  }
}

void CDropDownList::SetHighlight(size_t row) {
  if (row == highlight_) return;
  LightHighlight(false);
  highlight_ = row;
  LightHighlight(true);
}

void CDropDownList::RevealHighlight(ScrollMotion motion) {
  if (highlight_ < rows_.size()) Reveal(rows_[highlight_].item->GetView(), 0, motion);
}

bool CDropDownList::OnKeyAction(KeyAction action) {
  switch (action) {
    case KeyAction::kEnter:
      if (highlight_ < GetRowCount()) OnRowActivated(highlight_);
      return true;
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      Cycle(/*forward=*/action == KeyAction::kPlus);
      return true;
    case KeyAction::kEscape:
      Dismiss();
      return true;
    case KeyAction::kTab:
      return CScrollingControl::OnKeyAction(action);
    default:
      break;
  }
  const std::optional<size_t> row = RowAfter(action);
  if (!row) return false;
  SetHighlight(*row);
  RevealHighlight(ScrollMotion::kAnimated);
  return true;
}

// Nothing for a key that does not move the highlight.
std::optional<size_t> CDropDownList::RowAfter(KeyAction action) {
  const size_t last = std::max<size_t>(GetRowCount(), 1) - 1;
  switch (action) {
    case KeyAction::kUp:
      return std::max<size_t>(highlight_, 1) - 1;
    case KeyAction::kDown:
      return std::min(highlight_ + 1, last);
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      return std::min(RowAfterPaging(/*forward=*/action == KeyAction::kPageDown), last);
    case KeyAction::kHome:
      return 0;
    case KeyAction::kEnd:
      return last;
    default:
      return std::nullopt;
  }
}

// The far end of the page that begins with the first row beyond the window.
size_t CDropDownList::RowAfterPaging(bool forward) {
  SettleScrolling();
  const Rect window = viewport();
  size_t above = 0;
  size_t below = 0;
  for (const Row& row : rows_) {
    const Rect area = row.item->GetView().GetBounds();
    if (area.top < window.top) {
      ++above;
    } else if (area.bottom > window.bottom) {
      ++below;
    }
  }
  if ((forward ? below : above) == 0) return highlight_;
  const size_t page = std::max<size_t>(rows_.size() - above - below, 1);
  return forward ? rows_.size() - below + page - 1 : above - std::min(above, page);
}

void CDropDownList::Cycle(bool forward) {
  const size_t count = GetRowCount();
  if (count == 0 || !IsEnabled()) return;
  selected_ = (highlight_ + (forward ? 1 : count - 1)) % count;
  SetHighlight(selected_);
  RevealHighlight(ScrollMotion::kAnimated);
  ReportChoice(selected_);
}

void CDropDownList::Dismiss() {
  SetHighlight(selected_);
  RevealHighlight(ScrollMotion::kAnimated);
  if (GetView().GetSelectable()) Report({CallbackCode::kDismissed});
}

void CDropDownList::OnClickOutside(const PointerEvent& event) {
  // The focus is on the list, so a press on one of its own rows comes here too.
  const bool inside = GetScrollView().IsDragging() || GetView().ContainsPoint(event.screen);
  if (close_on_click_outside_ && !inside && GetView().GetSelectable()) {
    Report({CallbackCode::kDismissed});
  }
}

void CDropDownList::OnRowActivated(size_t row) {
  if (!GetView().GetSelectable() || !IsEnabled()) return;
  const Ref hold(this);
  SetHighlight(row);
  if (role_ == Role::kAlone) MoveFocusTo(&GetView());
  ReportChoice(row);
}

void CDropDownList::ReportChoice(size_t row) {
  if (!HasCallback()) return;
  Report({CallbackCode::kActivated, row});
}

}  // namespace orvo
