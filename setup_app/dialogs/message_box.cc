#include "setup_app/dialogs/message_box.h"

#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "setup_app/dialogs/dialog_frame.h"

namespace orvo {
namespace {

void Confirm() { EndModalDialog(kFirstButton); }

constexpr PageDescriptor kOk[] = {DialogButton(Text::kOk, Confirm)};
constexpr PageDescriptor kYesNo[] = {DialogButton(Text::kYes, Confirm),
                                     DialogButton(Text::kNo, CancelModalDialog)};
constexpr PageDescriptor kOkCancel[] = {DialogButton(Text::kOk, Confirm),
                                        DialogButton(Text::kCancel, CancelModalDialog)};

PageTable ButtonsFor(BoxType type) {
  if (ButtonsOf(type) == BoxType::kOk) return kOk;
  return ButtonsOf(type) == BoxType::kYesNo ? kYesNo : kOkCancel;
}

}  // namespace

bool ShowMessageBox(std::u16string_view title, std::u16string_view message, BoxType type) {
  return RunModalDialog(BuildDialog(ButtonsFor(type), title, message)) == kFirstButton;
}

bool ShowMessageBoxIdText(Text title, std::u16string_view message, BoxType type) {
  return ShowMessageBox(TextOf(title), message, type);
}

bool ShowMessageBoxIds(Text title, Text message, BoxType type) {
  return ShowMessageBox(TextOf(title), TextOf(message), type);
}

EFI_STATUS EFIAPI ShowTextMessageBox(const char16_t* title, const char16_t* text, BoxType type,
                                     uint8_t* button) {
  const bool confirmed = ShowMessageBox(ViewOf(title), ViewOf(text), type);
  if (button != nullptr) *button = confirmed ? kFirstButton : kSecondButton;
  return EFI_SUCCESS;
}

}  // namespace orvo
