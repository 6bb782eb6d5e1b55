#include "forms/actions/confirmation.h"

#include "core/seams/text_dialogs.h"
#include "core/strings/hii_strings.h"

namespace orvo {

bool Confirm(const MessageBoxPrompt& prompt) {
  uint8_t button = kNoButtonChosen;
  const EFI_STATUS status = Dialogs().TextMessageBox(
      TextOf(prompt.title).c_str(), TextOf(prompt.message).c_str(), BoxType::kYesNo, &button);
  return !Failed(status) && button == 0;
}

}  // namespace orvo
