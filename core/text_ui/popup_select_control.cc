#include "core/text_ui/popup_select_control.h"

#include "core/strings/glyphs.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

// The frame and a space, on both sides of an item.
constexpr size_t kPadding = 4;
constexpr size_t kFrameRows = 2;

// What the longest item, the longest title and the tallest list leave free of the screen.
constexpr size_t kItemMargin = 6;
constexpr size_t kTitleMargin = 9;
constexpr size_t kRowsMargin = 10;

constexpr size_t kTitleSpacing = 3;

bool HasRow(PopupItemState state) {
  return state == PopupItemState::kNormal || state == PopupItemState::kDisabled;
}

size_t StringColumns(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  return id != kNoString ? TextCells(TextOf(package, id)) : 0;
}

}  // namespace

// Setting up

EFI_STATUS PopupSelectControl::SetOptions(EFI_HII_HANDLE strings, EFI_STRING_ID title,
                                          std::span<const QuestionOption> options) {
  const EFI_STATUS status = Prepare(TextBandMode::kNone, strings, options.size());
  if (Failed(status)) return status;
  for (const QuestionOption& option : options) {
    entries()[shown_] = {static_cast<uint16_t>(shown_), option.text, {}, PopupItemState::kNormal};
    ++shown_;
  }
  PopupSelectLayout(title);
  return EFI_SUCCESS;
}

EFI_STATUS PopupSelectControl::SetItems(const PopupMenuList& list) {
  const EFI_STATUS status = Prepare(TextBandMode::kBands, list.strings, list.items.size());
  if (Failed(status)) return status;
  shown_ = std::ranges::count_if(list.items, HasRow, &PopupMenuItem::state);
  size_t next_row = 0;
  size_t next_behind = shown_;
  uint16_t index = 0;
  for (const PopupMenuItem& item : list.items) {
    entries()[HasRow(item.state) ? next_row++ : next_behind++] = {index++, item.text, item.hot_key,
                                                                  item.state};
  }
  body_ = list.body != 0 ? TextOf(strings_, list.body) : u"";
  PopupSelectLayout(list.title);
  return EFI_SUCCESS;
}

EFI_STATUS PopupSelectControl::Prepare(TextBandMode bands, EFI_HII_HANDLE strings, size_t count) {
  Buffer room = Buffer::Allocate(count * sizeof(Entry));
  if (!room && count != 0) return EFI_OUT_OF_RESOURCES;
  if (const EFI_STATUS status = Open(bands); Failed(status)) return status;
  entries_ = std::move(room);
  strings_ = strings;
  is_menu_ = bands == TextBandMode::kBands;
  shown_ = selected_ = first_visible_ = 0;
  return EFI_SUCCESS;
}

void PopupSelectControl::PopupSelectTitle(EFI_STRING_ID title) {
  const std::u16string text = title != 0 ? StripColorCodes(TextOf(strings_, title)) : u"";
  title_ = CutToColumns(text, LessBy(ScreenGeometry().columns, kTitleMargin));
  if (title_.empty()) return;
  const size_t needed = TextCells(title_) + kTitleSpacing;
  if (area_.width < needed) area_.width = needed + kPadding;
}

void PopupSelectControl::MeasureLines() {
  if (const size_t body = WidestLineColumns(body_); area_.width < body) {
    area_.width = body + kPadding;
  }
}

void PopupSelectControl::PopupSelectLayout(EFI_STRING_ID title) {
  const auto [columns, rows] = ScreenGeometry();
  size_t widest = 0;
  for (const Entry& entry : entries().first(shown_)) {
    if (!IsSeparator(entry)) widest = std::max(widest, StringColumns(strings_, entry.text));
  }
  area_.width = std::min(widest, LessBy(columns, kItemMargin));
  PopupSelectTitle(title);
  MeasureLines();

  const size_t tallest = std::max(LessBy(rows, kRowsMargin), kFrameRows + 1);
  area_.height = std::min(shown_ + kFrameRows, tallest);
  area_.width += kPadding + (HasScrollBar() ? 1 : 0);
}

// The items

std::span<PopupSelectControl::Entry> PopupSelectControl::entries() {
  return {reinterpret_cast<Entry*>(entries_.data()), entries_.size() / sizeof(Entry)};
}

std::span<const PopupSelectControl::Entry> PopupSelectControl::entries() const {
  return {reinterpret_cast<const Entry*>(entries_.data()), entries_.size() / sizeof(Entry)};
}

bool PopupSelectControl::Shows(std::span<const PopupMenuItem> items) const {
  return items.size() == entries().size() && std::ranges::all_of(entries(), [&](const Entry& kept) {
           const PopupMenuItem& item = items[kept.index];
           return item.text == kept.text && item.state == kept.state &&
                  item.hot_key == kept.hot_key;
         });
}

size_t PopupSelectControl::WindowRows() const { return LessBy(area_.height, kFrameRows); }

bool PopupSelectControl::IsSeparator(const Entry& entry) const {
  return is_menu_ && entry.text == PopupMenuItem::kSeparator;
}

bool PopupSelectControl::CanChoose(size_t row) const {
  return row < shown_ && entries()[row].state == PopupItemState::kNormal &&
         !IsSeparator(entries()[row]);
}

std::optional<size_t> PopupSelectControl::RowOf(size_t index) const {
  for (size_t row = 0; row < shown_; ++row) {
    if (entries()[row].index == index) return row;
  }
  return std::nullopt;
}

uint16_t PopupSelectControl::selection() const {
  return HasRows() ? entries()[selected_].index : 0;
}

void PopupSelectControl::SetSelection(size_t index) {
  selected_ = RowOf(index).value_or(0);
  if (CanChoose(selected_)) return;
  selected_ = 0;
  if (!CanChoose(selected_)) Step(Direction::kDown);
}

void PopupSelectControl::SetSelectionFrom(size_t index) {
  selected_ = RowOf(index).value_or(0);
  if (!CanChoose(selected_)) Step(Direction::kDown);
}

// Input

EFI_STATUS PopupSelectControl::HandleAction(ActionData& action) {
  if (action.key() == nullptr) return EFI_UNSUPPORTED;
  switch (const KeyAction meaning = action.Meaning()) {
    case KeyAction::kUp:
    case KeyAction::kDown:
      Step(meaning == KeyAction::kUp ? Direction::kUp : Direction::kDown);
      break;
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      if (!is_menu_) Page(meaning == KeyAction::kPageUp ? Direction::kUp : Direction::kDown);
      break;
    case KeyAction::kEnter:
      if (CanChoose(selected_)) Report(ChosenItem{selection()});
      break;
    case KeyAction::kEscape:
      Report(Cancelled{});
      break;
    default:
      ChooseByHotKey(*action.key());
  }
  return EFI_SUCCESS;
}

// To the next row that can be chosen, around the ends. It stays if a whole lap finds none.
void PopupSelectControl::Step(Direction direction) {
  for (size_t distance = 1; distance < shown_; ++distance) {
    const size_t ahead = direction == Direction::kDown ? distance : shown_ - distance;
    if (const size_t row = (selected_ + ahead) % shown_; CanChoose(row)) {
      selected_ = row;
      return;
    }
  }
}

void PopupSelectControl::Page(Direction direction) {
  const size_t distance = LessBy(WindowRows(), 1);
  selected_ = direction == Direction::kUp ? LessBy(selected_, distance)
                                          : std::min(selected_ + distance, LessBy(shown_, 1));
}

void PopupSelectControl::ChooseByHotKey(const KeyData& key) {
  const size_t count = entries().size();
  for (size_t distance = 0; distance < count; ++distance) {
    const size_t at = (selected_ + distance) % count;
    const Entry entry = entries()[at];
    const bool has_row = CanChoose(at);
    if (!has_row && entry.state != PopupItemState::kHotKeyOnly) continue;
    if (!MatchesKey(key, entry.hot_key)) continue;
    if (has_row) selected_ = at;
    Report(ChosenItem{entry.index});
    return;
  }
}

// Drawing

void PopupSelectControl::DrawContent() {
  FollowSelection();
  for (size_t i = 0; i < WindowRows() && first_visible_ + i < shown_; ++i) {
    DrawRow(first_visible_ + i, area_.row + 1 + i);
  }
  if (HasScrollBar()) DrawScrollBar();
}

// A step scrolls by one row; after a jump down the selection is on top, if the list goes on.
void PopupSelectControl::FollowSelection() {
  const size_t rows = WindowRows();
  const size_t end = first_visible_ + rows;
  if (selected_ < first_visible_ || (selected_ > end && selected_ + rows <= shown_)) {
    first_visible_ = selected_;
  } else if (selected_ >= end) {
    first_visible_ = LessBy(selected_ + 1, rows);
  }
}

void PopupSelectControl::DrawRow(size_t row, size_t screen_row) const {
  const Entry& entry = entries()[row];
  if (IsSeparator(entry)) {
    std::u16string line = SeparatorLine(area_.width);
    if (HasScrollBar()) line.resize(LessBy(line.size(), 2));
    WriteTextAt(area_.column, screen_row, line, attribute());
    return;
  }
  uint8_t colors = row == selected_ ? kHighlightAttribute : attribute();
  if (entry.state == PopupItemState::kDisabled) colors = background_ | EFI_LIGHTGRAY;
  const size_t room = LessBy(area_.width, kPadding + (HasScrollBar() ? 1 : 0));
  WriteTextAt(area_.column + 2, screen_row, CutToColumns(TextOf(strings_, entry.text), room),
              colors);
}

void PopupSelectControl::DrawScrollBar() const {
  const size_t rows = WindowRows();
  const size_t track = LessBy(rows, 2);
  const size_t thumb_start = std::min(rows * first_visible_ / shown_, LessBy(track, 1));
  const size_t thumb_end = std::max(rows * (first_visible_ + rows - 1) / shown_, thumb_start + 1);

  const size_t column = area_.column + area_.width - 2;
  WriteTextAt(column, area_.row + 1, u"▲", attribute());
  for (size_t i = 0; i < track; ++i) {
    const bool thumb = i >= thumb_start && i < thumb_end;
    WriteTextAt(column, area_.row + 2 + i, thumb ? u"█" : u"░", attribute());
  }
  WriteTextAt(column, area_.row + rows, u"▼", attribute());
}

}  // namespace orvo
