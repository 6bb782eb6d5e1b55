#include "core/text_ui/message_box_control.h"

#include "core/engine/engine_state.h"
#include "core/logo/graphics_screen.h"
#include "core/strings/format.h"
#include "core/strings/glyphs.h"
#include "core/strings/hii_strings.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

constexpr size_t kWidestBox = 45;
constexpr size_t kNarrowestProgressBox = 12;
constexpr size_t kPadding = 4;
constexpr size_t kLegendPadding = 8;
constexpr size_t kButtonColumns = 10;
constexpr size_t kButtonGap = 2;

// The frame and an empty row, above and below; and the separator with the row of buttons.
constexpr size_t kMessageMarginRows = 4;
constexpr size_t kButtonRows = 2;

constexpr size_t kComplete = 100;

struct BoxColors {
  TextColor foreground;
  TextColor background;
};

BoxColors ColorsOf(uint32_t style) {
  switch (style & kBoxColorMask) {
    case kBlueOnGrayBox:
      return {EFI_BLUE, EFI_LIGHTGRAY};
    case kWhiteOnGreenBox:
      return {EFI_WHITE, EFI_GREEN};
    case kWarningBox:
    case kCriticalBox:
      return {EFI_WHITE, EFI_RED};
    case kWhiteOnGrayBox:
    case kOtherWhiteOnGrayBox:
      return {EFI_WHITE, EFI_LIGHTGRAY};
    default:
      return {EFI_WHITE, EFI_BLUE};
  }
}

std::u16string CutToTenColumns(Text text) {
  return std::u16string(CutToColumns(TextOf(text), kButtonColumns));
}

// Each cell stands for a whole number of percent, so the bar may use fewer than it has.
size_t FilledCells(size_t percent, size_t cells) {
  if (percent == kComplete) return cells;
  size_t used = std::clamp<size_t>(cells, 1, kComplete);
  while (kComplete % used != 0 && (kComplete - 1) % used != 0 && (kComplete - 2) % used != 0) {
    --used;
  }
  const size_t percent_per_cell = kComplete / used;
  return std::min((percent + percent_per_cell - 1) / percent_per_cell, LessBy(cells, 1));
}

}  // namespace

MessageBoxControl::~MessageBoxControl() {
  if (stays_) cover_.Leave(area_);
}

// Setting up

EFI_STATUS MessageBoxControl::Open(const MessageBoxContent& content, BoxType type) {
  if (const EFI_STATUS status = PopupControl::Open(TextBandMode::kNone); Failed(status)) {
    return status;
  }
  stays_ = Engine().PostState != PostState::kInSetup;
  if (Engine().PostState == PostState::kBooting) {
    BlankScreen();
    ClearTextScreen();
  }

  const BoxColors colors = ColorsOf(content.style);
  SetAttributes(colors.foreground, Background(colors.background));
  label_.SetAttributes(foreground_, background_);
  title_ = content.title;
  legend_ = content.legend;
  SetBoxType(type, content.buttons);
  ChooseWidth(content.message);
  SetMessage(content.message);
  return EFI_SUCCESS;
}

void MessageBoxControl::SetBoxType(BoxType type, std::span<const EFI_STRING_ID> caller_buttons) {
  if (Failed(label_.SetAlignment(AlignmentOf(type)))) label_.SetAlignment(TextAlignment::kCenter);
  kind_ = ButtonsOf(type);
  switch (kind_) {
    case BoxType::kNoButtons:
    case BoxType::kProgress:
      break;
    case BoxType::kOkCancel:
      buttons_ = {CutToTenColumns(Text::kOk), CutToTenColumns(Text::kCancel)};
      break;
    case BoxType::kYesNo:
      buttons_ = {CutToTenColumns(Text::kYes), CutToTenColumns(Text::kNo)};
      break;
    case BoxType::kCallerButtons:
      for (const EFI_STRING_ID id : Clip(caller_buttons, 0, kMostBoxButtons)) {
        std::optional<std::u16string> text = StringById(OwnPackage(), id);
        if (!text) break;
        buttons_.push_back(std::move(*text));
      }
      break;
    default:
      kind_ = BoxType::kOk;
      buttons_ = {CutToTenColumns(Text::kOk)};
  }
}

void MessageBoxControl::ChooseWidth(std::u16string_view message) {
  size_t width = std::max(WidestLineColumns(message), TextCells(title_)) + kPadding;
  if (const size_t legend = TextCells(legend_); legend != 0 && width < legend + kPadding) {
    width = legend + kLegendPadding;
  }
  if (kind_ == BoxType::kProgress) width = std::max(width, kNarrowestProgressBox);
  area_.width = std::min(width, kWidestBox);
  while (area_.width < kWidestBox && !ButtonsFit()) ++area_.width;
}

// From the box's left edge.
size_t MessageBoxControl::ButtonOffset(size_t button) const {
  if (kind_ == BoxType::kOk) return area_.width / 2;
  if (kind_ != BoxType::kCallerButtons) return LessBy((button + 1) * (area_.width / 3), 2);
  const size_t cell = area_.width / buttons_.size();
  return cell * button + (cell - std::min(TextCells(buttons_[button]), ButtonRoom())) / 2;
}

size_t MessageBoxControl::ButtonRoom() const {
  if (kind_ != BoxType::kCallerButtons) return kButtonColumns;
  return LessBy(area_.width / buttons_.size(), 2);
}

// Whole, apart from each other and inside the frame.
bool MessageBoxControl::ButtonsFit() const {
  size_t end = 0;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const size_t cells = TextCells(buttons_[i]);
    if (cells > ButtonRoom() || ButtonOffset(i) < end + kButtonGap) return false;
    end = ButtonOffset(i) + cells;
  }
  return end + kButtonGap <= area_.width;
}

size_t MessageBoxControl::RowsAroundMessage() const {
  return kMessageMarginRows + (kind_ != BoxType::kNoButtons ? kButtonRows : 0);
}

void MessageBoxControl::SetMessage(std::u16string_view message) {
  const size_t width = LessBy(area_.width, 2);
  label_.SetText(message);
  label_.SetDimensions(width, 0);
  const size_t most_rows = LessBy(ScreenGeometry().rows, RowsAroundMessage() + kShadowRows + 1);
  const size_t rows = std::min(label_.GetControlHeight(nullptr).value_or(1), most_rows);
  label_.SetDimensions(width, rows);
  area_.height = std::max(area_.height, rows + RowsAroundMessage());
}

void MessageBoxControl::SetProgress(size_t percent) { percent_ = std::min(percent, kComplete); }

// Drawing

EFI_STATUS MessageBoxControl::Draw() {
  const EFI_STATUS status = PopupControl::Draw();
  FlushTextScreen();
  return status;
}

void MessageBoxControl::DrawContent() {
  label_.SetPosition(area_.column + 1, area_.row + 2);
  label_.Draw();
  if (kind_ != BoxType::kNoButtons) MessageBoxButtonsDraw();
  if (!legend_.empty() && (kind_ == BoxType::kNoButtons || kind_ == BoxType::kProgress)) {
    PopupTitleDraw(legend_, area_.row + area_.height - 1);
  }
}

void MessageBoxControl::MessageBoxButtonsDraw() const {
  const size_t row = area_.row + area_.height - 2;
  WriteTextAt(area_.column, row - 1, SeparatorLine(area_.width), kKeepAttribute);
  if (kind_ == BoxType::kProgress) DrawProgress();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    WriteTextAt(area_.column + ButtonOffset(i), row, CutToColumns(buttons_[i], ButtonRoom()),
                i == selected_ ? kHighlightAttribute : attribute());
  }
}

void MessageBoxControl::DrawProgress() const {
  const size_t row = area_.row + area_.height - 2;
  const std::u16string number = FormatWideUnbounded(u"%d", percent_) + u'%';
  WriteTextAt(area_.column + area_.width / 2 - number.size() / 2, row - 1, number, attribute());
  const std::u16string bar(FilledCells(percent_, LessBy(area_.width, 2)), u'█');
  WriteTextAt(area_.column + 1, row, bar, background_ | EFI_CYAN);
}

// Input

EFI_STATUS MessageBoxControl::HandleAction(ActionData& action) {
  if (action.key() == nullptr) return EFI_UNSUPPORTED;
  switch (action.Meaning()) {
    case KeyAction::kLeft:
      if (selected_ > 0) --selected_;
      break;
    case KeyAction::kRight:
      if (selected_ + size_t{1} < buttons_.size()) ++selected_;
      break;
    case KeyAction::kEnter:
      if (kind_ != BoxType::kNoButtons) Report(ChosenButton{selected_});
      break;
    case KeyAction::kEscape:
      Report(ChosenButton{kSecondButton});
      action.ClearAction();
      break;
    default:
      break;
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
