#include "core/dialogs/message_boxes.h"

#include <memory>

#include "core/input/key_reader.h"
#include "core/strings/text_tools.h"
#include "core/text_ui/message_box_control.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

// A box that outlives the call that opened it. Its address is its handle.
struct StandingBox {
  MessageBoxControl control;
  Event timer;
};

ModuleState<std::vector<std::unique_ptr<StandingBox>>> g_standing;

EFI_STATUS OpenStandingBox(const MessageBoxContent& content, BoxType type, StandingBox*& opened) {
  std::unique_ptr<StandingBox> box(new (std::nothrow) StandingBox);
  if (!box) return EFI_OUT_OF_RESOURCES;
  if (const EFI_STATUS status = box->control.Open(content, type); Failed(status)) return status;
  box->control.Draw();
  const ScreenLock lock;
  opened = g_standing->emplace_back(std::move(box)).get();
  return EFI_SUCCESS;
}

// Null for a handle that is not, or no longer, ours.
StandingBox* FindStandingBox(const void* handle) {
  const ScreenLock lock;
  const auto found = std::ranges::find(*g_standing, handle, &std::unique_ptr<StandingBox>::get);
  return found != g_standing->end() ? found->get() : nullptr;
}

void CloseStandingBox(const void* handle) {
  const ScreenLock lock;
  std::erase_if(*g_standing, [handle](const auto& box) { return box.get() == handle; });
}

void EFIAPI CloseInfoBoxCallback(EFI_EVENT, void* box) { CloseStandingBox(box); }

uint8_t RunConfirmationBox(const MessageBoxContent& content, BoxType type) {
  MessageBoxControl box;
  if (Failed(box.Open(content, type))) return kNoButtonChosen;
  const CallbackData result = RunUntilReported(box, *BorrowedReader());
  const auto* chosen = std::get_if<ChosenButton>(&result);
  return chosen != nullptr ? chosen->button : kNoButtonChosen;
}

struct BoxOutcome {
  std::optional<uint8_t> button;
  std::optional<DialogKey> key;
};

void MessageBoxResultCallback(BoxOutcome& outcome, const CallbackData& data) {
  if (const auto* chosen = std::get_if<ChosenButton>(&data)) outcome.button = chosen->button;
}

BoxOutcome RunUntilButtonOrKey(MessageBoxControl& box, bool has_buttons,
                               std::span<const DialogKey> keys) {
  BoxOutcome outcome;
  if (has_buttons || keys.empty()) {
    box.SetCallback([&outcome](SetupObject&, const CallbackData& data) {
      MessageBoxResultCallback(outcome, data);
    });
  }
  RunModalLoop(box, *BorrowedReader(), [&](ActionData& action) {
    if (action.key() == nullptr) return true;
    const KeyData key = *action.key();
    box.HandleAction(action);
    const auto matches = [&key](const DialogKey& listed) { return MatchesKey(key, listed); };
    if (keys.empty() ? !has_buttons : std::ranges::any_of(keys, matches)) {
      outcome.key = AsDialogKey(key);
    }
    return !outcome.button && !outcome.key;
  });
  box.SetCallback(nullptr);
  return outcome;
}

EFI_STATUS UpdateProgressBox(StandingBox* box, const char16_t* text, size_t percent,
                             DialogKey* key) {
  if (box == nullptr) return EFI_UNSUPPORTED;
  box->control.SetProgress(percent);
  if (text != nullptr) box->control.SetMessage(text);
  box->control.Draw();
  if (KeyData pressed; !Failed(ReadKeyWithTimeout(pressed)) && key != nullptr) {
    *key = AsDialogKey(pressed);
  }
  return EFI_SUCCESS;
}

}  // namespace

uint8_t ShowConfirmationBox(const MessageBoxPrompt& prompt, BoxType type) {
  const std::u16string title = prompt.title != 0 ? TextOf(OwnPackage(), prompt.title) : u"";
  const std::u16string message =
      TextOf(prompt.package != nullptr ? prompt.package : OwnPackage(), prompt.message);
  return RunConfirmationBox({.title = title, .message = message}, type);
}

EFI_STATUS TextMessageBox(const char16_t* title, const char16_t* text, BoxType type,
                          uint8_t* button) {
  const uint8_t chosen =
      RunConfirmationBox({.title = ViewOf(title), .message = ViewOf(text)}, type);
  if (button != nullptr) *button = chosen;
  return chosen != kNoButtonChosen ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS TextMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t* legend,
                            uint32_t style, BoxType type, const EFI_STRING_ID* buttons,
                            uint16_t button_count, const DialogKey* keys, uint16_t key_count,
                            uint8_t* button, DialogKey* key) {
  if (System().ConOut == nullptr) return EFI_NOT_READY;
  const bool caller_buttons = ButtonsOf(type) == BoxType::kCallerButtons;
  if (title == nullptr || text == nullptr || (keys == nullptr && key_count != 0) ||
      (buttons == nullptr && (caller_buttons || button_count != 0))) {
    return EFI_INVALID_PARAMETER;
  }
  if (caller_buttons && button_count > kMostBoxButtons) return EFI_UNSUPPORTED;

  MessageBoxControl box;
  const EFI_STATUS status =
      box.Open({title, text, ViewOf(legend), style, {buttons, button_count}}, type);
  if (Failed(status)) return status;
  if (style & kClearScreenFirst) ClearTextScreen();

  const BoxOutcome outcome =
      RunUntilButtonOrKey(box, ButtonsOf(type) != BoxType::kNoButtons, {keys, key_count});
  if (outcome.button && button != nullptr) *button = *outcome.button;
  if (outcome.key && key != nullptr) *key = *outcome.key;
  return EFI_SUCCESS;
}

EFI_STATUS TextInfoBox(const char16_t* title, const char16_t* text, size_t seconds,
                       EFI_EVENT* timer) {
  StandingBox* box = nullptr;
  EFI_STATUS status =
      OpenStandingBox({.title = ViewOf(title), .message = ViewOf(text)}, BoxType::kNoButtons, box);
  if (Failed(status)) return status;

  box->control.SetStaysOnScreen(seconds == 0);
  if (seconds != 0) {
    status = CreateTimerEvent(box->timer, CloseInfoBoxCallback, box, TimerRelative,
                              Seconds(std::min<size_t>(seconds, UINT32_MAX)));
    if (timer != nullptr) *timer = box->timer.get();
  }
  if (seconds == 0 || Failed(status)) CloseStandingBox(box);
  return status;
}

EFI_STATUS TextProgressBox(ProgressOperation operation, const char16_t* title, const char16_t* text,
                           const char16_t* legend, size_t percent, void** box, DialogKey* key) {
  StandingBox* standing = nullptr;
  switch (operation) {
    case ProgressOperation::kOpen: {
      if (box == nullptr) return EFI_INVALID_PARAMETER;
      const EFI_STATUS status = OpenStandingBox({ViewOf(title), ViewOf(text), ViewOf(legend)},
                                                BoxType::kProgress, standing);
      *box = standing;
      return status;
    }
    case ProgressOperation::kUpdate:
      if (box != nullptr) standing = FindStandingBox(*box);
      return UpdateProgressBox(standing, text, percent, key);
    case ProgressOperation::kClose:
      if (box != nullptr) CloseStandingBox(*box);
      break;
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
