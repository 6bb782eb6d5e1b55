/*
 * Lays out a title and an optional icon inside the label view, and colours them by the control's
 * look. Properties, a new title and a change of size all lead to Arrange, which first sizes the
 * control for its content, then fits the label to it, and last places the parts in the label's
 * room. Colours and pictures take a separate path through UpdateStateColours, which can run
 * without a new layout. HasIcons feeds the sizing, the placing and the pictures, so these agree on
 * whether there is an icon.
 */
#include "toolkit/widgets/titled_control.h"

#include "toolkit/render/screen.h"
#include "toolkit/values/value_text.h"

namespace orvo {
namespace {

// Where the first of an icon and a title starts, and how far past its width the second does.
constexpr int kFirstX = 2;
constexpr int kSecondOffset = 5;
// What a control that fits its content adds to their widths, and to the title's height.
constexpr int kWidthSlack = 9;
constexpr int kHeightSlack = 4;

constexpr bool IsBeside(IconPlacement placement) {
  return placement == IconPlacement::kLeft || placement == IconPlacement::kRight;
}

// With a length of 40 in a room of 100, the centre is 30 and the end 60; any other alignment gives
// `start`. A length greater than the room gives a negative result, such as -10 for 120 centred in
// 100, so callers that need one inside the room clamp it.
int Aligned(Alignment alignment, int length, int room, int start = 0) {
  if (alignment == Alignment::kCenter) return room / 2 - length / 2;
  return alignment == Alignment::kEnd ? room - length : start;
}

}  // namespace

CTitledControl::CTitledControl(CViewNode& parent)
    : CResponsiveControl(parent),
      icon_(CViewNode::Create(GetLabelView())),
      area_(CViewNode::Create(GetLabelView())),
      title_(MakeViewObject<CTextView>(area_)) {
  GetView().SetSizedByOwner(true);
  GetView().SetSelectable(true);
  title_.SetTextSize(ScaleY(theme::kControlTextSize));
  title_.GetView().SetForegroundColor(theme::kControlText);
  title_.GetView().SetAutoSize(true);
  title_.GetView().SetAutoHeight(true);
}

void CTitledControl::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  ReadLayout(list);
  list.Read(property::kTitleBackground, title_background_);
  list.Read(property::kTitleFocusBackground, title_focus_background_);
  ApplyFontTo(title_);
  Arrange();
  UpdateStateColours();
}

void CTitledControl::ReadLayout(PropertyList list) {
  list.Read(property::kIconPlacement, layout_.icon);
  list.Read(property::kTextHAlign, layout_.horizontal);
  list.Read(property::kTextVAlign, layout_.vertical);
  list.Read(property::kTextX, layout_.x);
  list.Read(property::kTextInset, layout_.inset);
  list.Read(property::kFitTitle, layout_.fit);
  if (const auto size = list.Find(property::kIconSize)) icon_.SetSize({*size, *size});

  CViewNode& title = title_.GetView();
  // The presence of either property is what counts here. An explicit kAutoSize is read afterwards
  // and has the last word.
  if (list.Find(property::kAutoHeight) || list.Find(property::kWrapTitle)) title.SetAutoSize(false);
  if (const auto fit = list.Find(property::kAutoSize)) title.SetAutoSize(*fit);
  // Aligning a title that is as wide as its room is aligning its lines.
  const bool centred = layout_.icon == IconPlacement::kAbove;
  title_.SetHorizontalAlignment(centred ? Alignment::kCenter : layout_.horizontal);

  if (const auto width = list.Find(property::kButtonWidth)) {
    layout_.width = *width;
    GetView().SetWidth(*width);
  }
}

void CTitledControl::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  // A value with no text form gives an empty title, which still counts as one for Arrange.
  if (GetDisplayValue()) SetLabel(ValueToText(GetDisplayValue(), GetValueKind()).value_or(u""));
}

void CTitledControl::SetLabel(std::u16string_view text) {
  has_title_ = true;
  title_.SetText(text);
  Arrange();
}

bool CTitledControl::HasIcons() const {
  // One icon in any look is enough, so the layout does not shift when the control passes through a
  // look that has none.
  return layout_.icon != IconPlacement::kNone &&
         std::any_of(kEveryLook.begin(), kEveryLook.end(),
                     [this](Look look) { return static_cast<bool>(style().icon[look]); });
}

void CTitledControl::Arrange() {
  // Until it is given a title the control keeps the size it has. The label is fitted after this,
  // since its size follows the control's, and PlaceParts reads the label's.
  if (has_title_) GetView().SetSize(SizeForContent());
  FitLabelWidth();
  FitLabelHeight();
  PlaceParts();
}

Size CTitledControl::LayOutTitle(int width) {
  CViewNode& title = title_.GetView();
  // The caller's width can be negative when the padding and the icon take more than the control
  // has.
  if (!title.GetAutoSize()) title.SetWidth(std::max(width, 0));
  // The text view fits itself when it is given its text.
  title_.SetText(title_.GetText());
  return title.GetSize();
}

Size CTitledControl::SizeForContent() {
  const CViewNode& view = GetView();
  Size size = view.GetSize();
  if (layout_.icon == IconPlacement::kAbove) {
    const Size title = LayOutTitle(layout_.width);
    // An inset above the icon, one below the title and half of one between them, as PlaceParts
    // lays them out. With an inset of 8, an icon of 32 and a title 20 high, the height is 32 + 20
    // + 20 = 72.
    const int room = 2 * layout_.inset + layout_.inset / 2;
    return HasIcons() ? Size{layout_.width, icon_.GetHeight() + title.height + room} : size;
  }

  const int padding = 2 * layout_.inset + layout_.x;
  const int icon_room = HasIcons() ? icon_.GetWidth() + kSecondOffset : 0;
  // With an inset of 6, an x of 4 and an icon of 24, the padding is 16 and the icon's room 29, so
  // a control 200 wide leaves the title 155. One that fits its title wraps it in the layout's
  // width instead, because its own width is the result.
  const Size title = LayOutTitle(layout_.fit ? layout_.width : size.width - padding - icon_room);
  const bool bare_title = IsBeside(layout_.icon) && !HasIcons();
  if (layout_.fit || bare_title) {
    // Continuing with those numbers, a title 80 wide makes the control 80 + 16 + 24 + 9 = 129
    // wide.
    size.width = title.width + padding + (HasIcons() ? icon_.GetWidth() + kWidthSlack : 0);
  }
  // The height only grows: a title 30 high turns a height of 20 into 34, while one 18 high leaves
  // it at 20.
  if ((view.GetAutoHeight() || view.GetAutoSize()) && title.height > size.height) {
    size.height = title.height + kHeightSlack;
  }
  return size;
}

void CTitledControl::PlaceParts() {
  const Size room = GetLabelView().GetSize();
  const Size title = title_.GetView().GetSize();
  const Size icon = icon_.GetSize();
  Rect area = Rect::Of({}, room);
  Point at{0, Aligned(layout_.vertical, title.height, room.height)};

  if (!HasIcons()) {
    const int inner = room.width - 2 * layout_.inset;
    // A title wider than the inner room starts at the inset and runs over on the right only. One
    // of 60 centred in a room of 200 with an inset of 10 lies at 10 + (90 - 30) = 70.
    at.x = layout_.inset + std::max(Aligned(layout_.horizontal, title.width, inner, layout_.x), 0);
  } else if (layout_.icon == IconPlacement::kAbove) {
    icon_.SetPosition({Aligned(Alignment::kCenter, icon.width, room.width), layout_.inset});
    area.top = layout_.inset + icon.height + layout_.inset / 2;
    // The area itself starts below the icon, so the title lies at its top and the vertical
    // alignment is not used.
    at = {Aligned(Alignment::kCenter, title.width, room.width), 0};
  } else {
    const bool icon_first = layout_.icon == IconPlacement::kLeft;
    const int width = layout_.x + title.width;
    const int first = layout_.inset + kFirstX;
    // With an inset of 6, an icon of 24, an x of 4 and a title 80 wide: an icon on the left lies
    // at 8 and the area at 35; one on the right lies at 95, after an area at 8 that is 84 wide.
    const int second = layout_.inset + (icon_first ? icon.width : width) + kSecondOffset;
    icon_.SetPosition({icon_first ? first : second,
                       std::max(Aligned(Alignment::kCenter, icon.height, room.height), 0)});
    area = Rect::Of({icon_first ? second : first, 0}, {width, room.height});
    at.x = layout_.x;
  }
  area_.SetPosition(area.origin());
  area_.SetSize(area.size());
  title_.GetView().SetPosition(at);
}

bool CTitledControl::IsOnlyMarked() const {
  return IsMarked() && !IsDimmed() && GetLook() == Look::kNormal;
}

void CTitledControl::UpdateStateColours() {
  const Look look = IsDimmed() ? Look::kDisabled : GetLook();
  ShowFrameColors(look);
  // ShowMark sets the pictures, the text colour and the backgrounds itself, so the steps below
  // must not run after it.
  if (IsOnlyMarked()) return ShowMark();

  ShowPictures(look);
  // A look with a picture of its own keeps the normal background colour beneath it.
  ShowBackground(style().image[look] ? Look::kNormal : look);
  ShowTextColor(look, title_);
  const bool focused = look == Look::kFocused || look == Look::kHoverFocused;
  title_.GetView().SetBackgroundColor(focused ? title_focus_background_ : title_background_);
}

void CTitledControl::ShowMark() {
  ShowPictures(Look::kFocused);
  const Color focus = style().background.focused;
  // The focus colour is thinned only where the focus is shown by colour; with a focused picture,
  // or no focus colour, the normal background stays.
  const bool tinted = !style().image[Look::kFocused] && focus != kNoColor;
  GetView().SetBackgroundColor(tinted ? WithAlpha(focus, theme::kMarkedAlpha)
                                      : style().background.normal);
  if (style().marked_text != kNoColor) title_.GetView().SetForegroundColor(style().marked_text);
  title_.GetView().SetBackgroundColor(title_focus_background_);
}

void CTitledControl::ShowPictures(Look look) {
  if (const std::optional<ImageReference> image = style().image[look].Get()) {
    area_.ShowImage(*image);
  } else if (look == Look::kNormal) {
    // Only the normal look takes the picture away. Another look without one keeps what is on show.
    area_.SetShowImage(false);
  }
  const std::optional<ImageReference> icon = style().icon[look].Get();
  if (icon && HasIcons()) icon_.ShowImage(*icon);
}

void CTitledControl::SyncViewState() {
  CControl::SyncViewState();
  // Dimming and marking decide the colours, so these are chosen after the base has synced its
  // state.
  UpdateStateColours();
}

void CTitledControl::OnPointerMove(const PointerEvent& event) {
  // Further moves over a hovered control stop here and are not passed on.
  if (!IsEnabled() || IsHovered()) return;
  CResponsiveControl::OnPointerMove(event);
  PassPointerMoveOn(event);
}

void CTitledControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CResponsiveControl::OnPointerLeave(event);
  PassPointerLeaveOn(event);
}

}  // namespace orvo
