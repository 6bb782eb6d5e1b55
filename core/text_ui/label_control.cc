#include "core/text_ui/label_control.h"

#include "core/hooks/color_scheme.h"
#include "core/strings/hii_strings.h"
#include "core/text_screen/text_layout.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {

EFI_STATUS LabelControl::Initialize(const ControlRecord& record) {
  if (const EFI_STATUS status = SetupControl::Initialize(record); Failed(status)) return status;
  background_ = HookGetColors().background;
  foreground_ = EFI_BLACK;
  alignment_ = TextAlignment::kLeft;
  first_line_ = 0;
  return EFI_SUCCESS;
}

EFI_STATUS LabelControl::Draw() {
  const Presence presence = CurrentPresence();
  if (presence == Presence::kHidden) return EFI_UNSUPPORTED;
  const std::u16string text = CurrentText();
  if (text.empty()) return EFI_OUT_OF_RESOURCES;
  const uint8_t colors =
      presence == Presence::kGrayedOut ? background_ | EFI_DARKGRAY : attribute();

  const std::vector<std::u16string> lines = WrapTextToWidth(text, area_.width);
  const bool in_help = frame_type_ == FrameType::kHelp;
  const bool scrolls = in_help && lines.size() > area_.height;
  first_line_ = scrolls ? std::min(first_line_, lines.size() - area_.height) : 0;

  const std::u16string blank(in_help && !scrolls ? area_.width + 1 : area_.width, u' ');
  for (size_t i = 0; i < area_.height; ++i) {
    WriteTextAt(area_.column, area_.row + i, blank, colors);
    if (first_line_ + i >= lines.size()) continue;
    WriteTextAligned(area_.column, area_.column + area_.width, area_.row + i, alignment_,
                     lines[first_line_ + i], colors);
  }
  MarkRowsDirty();
  if (scrolls) FlushTextScreen();
  return EFI_SUCCESS;
}

EFI_STATUS LabelControl::HandleAction(ActionData& action) {
  if (action.ticks() != nullptr) return CountDownToRefresh() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  if (action.key() == nullptr || frame_type_ != FrameType::kHelp) return EFI_UNSUPPORTED;

  const KeyAction meaning = action.Meaning();
  if (meaning == KeyAction::kHelpUp || meaning == KeyAction::kHelpDown) {
    first_line_ = meaning == KeyAction::kHelpUp ? LessBy(first_line_, 1) : first_line_ + 1;
    Draw();
  }
  return EFI_UNSUPPORTED;
}

std::optional<size_t> LabelControl::GetControlHeight(const FrameLayoutEntry* frame) {
  if (frame != nullptr) area_.width = LessBy(frame->area.width, kFrameMargin + kSecondMargin);
  return WrapTextToWidth(CurrentText(), area_.width).size();
}

EFI_STATUS LabelControl::SetAlignment(TextAlignment alignment) {
  if (alignment > TextAlignment::kRight) return EFI_INVALID_PARAMETER;
  alignment_ = alignment;
  return EFI_SUCCESS;
}

void LabelControl::SetText(std::u16string_view text) {
  if (text_ == text) return;
  text_ = text;
  first_line_ = 0;
}

std::u16string LabelControl::CurrentText() const {
  if (text_) return *text_;
  return record_.hii_handle != nullptr ? TextOf(record_.hii_handle, record_.prompt) : u"";
}

}  // namespace orvo
