// The base of everything that the text mode shows or that takes its input, and the loop that runs
// one such object as a dialog.
#pragma once

#include <functional>
#include <string_view>
#include <variant>

#include "core/setup_data/records.h"
#include "core/text_ui/action_reader.h"

namespace orvo {

// What an object reports to its owner. The views are good for the length of the call.
struct Cancelled {};
struct GoToPage {
  PageNumber page;
};
struct SelectMenuPage {
  PageNumber page;
};
struct WriteValue {
  VariableIndex variable;
  size_t offset;
  ByteView value;
};
struct EnteredText {
  std::u16string_view text;
};
struct ChosenButton {
  uint8_t button;
};
struct ChosenItem {
  uint16_t index;
};

using CallbackData = std::variant<Cancelled, GoToPage, SelectMenuPage, WriteValue, EnteredText,
                                  ChosenButton, ChosenItem>;

class SetupObject {
 public:
  // It must not destroy the object that calls it.
  using Callback = std::function<void(SetupObject& sender, const CallbackData& data)>;

  SetupObject() = default;
  SetupObject(const SetupObject&) = delete;
  SetupObject& operator=(const SetupObject&) = delete;
  virtual ~SetupObject() = default;

  // Into the text screen's image, marking the rows.
  virtual EFI_STATUS Draw() { return EFI_SUCCESS; }

  // EFI_UNSUPPORTED when the object has no use for the action.
  virtual EFI_STATUS HandleAction(ActionData&) { return EFI_UNSUPPORTED; }

  void SetCallback(Callback callback) { callback_ = std::move(callback); }

 protected:
  void Report(const CallbackData& data) {
    if (callback_) callback_(*this, data);
  }

 private:
  Callback callback_;
};

// Shows the dialog and gives each action to `handle`, until that answers false.
void RunModalLoop(SetupObject& dialog, ActionReader& reader,
                  const std::function<bool(ActionData&)>& handle);

// While a modal loop runs the keys are its own.
bool IsDialogRunning();

// Shows the dialog and gives it each action, until it reports something.
CallbackData RunUntilReported(SetupObject& dialog, ActionReader& reader);

}  // namespace orvo
