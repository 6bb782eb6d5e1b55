// A message with a row of buttons or a progress bar.
#pragma once

#include <span>

#include "core/text_ui/label_control.h"
#include "core/text_ui/popup_control.h"

namespace orvo {

inline constexpr size_t kMostBoxButtons = 4;

struct MessageBoxContent {
  std::u16string_view title = {};
  std::u16string_view message = {};
  std::u16string_view legend = {};  // In the lower frame of a box without buttons.
  uint32_t style = kWhiteOnBlueBox;
  std::span<const EFI_STRING_ID> buttons = {};  // Of BoxType::kCallerButtons, in our own package.
};

// Reports ChosenButton. Outside setup it stays on the screen until something draws over it.
class MessageBoxControl : public PopupControl {
 public:
  ~MessageBoxControl() override;

  EFI_STATUS Open(const MessageBoxContent& content, BoxType type);

  // The box keeps its width, and grows if the message needs more rows.
  void SetMessage(std::u16string_view message);
  void SetProgress(size_t percent);

  // Whether it stays when it is destroyed, whatever the POST state.
  void SetStaysOnScreen(bool stays) { stays_ = stays; }

  // Flushes too.
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ActionData& action) override;

 protected:
  void DrawContent() override;

 private:
  void SetBoxType(BoxType type, std::span<const EFI_STRING_ID> caller_buttons);
  void ChooseWidth(std::u16string_view message);
  size_t ButtonOffset(size_t button) const;
  size_t ButtonRoom() const;
  bool ButtonsFit() const;
  size_t RowsAroundMessage() const;

  void MessageBoxButtonsDraw() const;
  void DrawProgress() const;

  LabelControl label_;
  BoxType kind_ = BoxType::kNoButtons;
  std::vector<std::u16string> buttons_;
  std::u16string legend_;
  uint8_t selected_ = kFirstButton;
  size_t percent_ = 0;
  bool stays_ = false;
};

}  // namespace orvo
