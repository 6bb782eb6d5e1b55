#include "refboard/post/dialog_override.h"

#include <algorithm>

#include "platform/protocols/dialog_override.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

struct DialogOverride {
  const PostState* post_state = nullptr;
  DialogOverrideProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<DialogOverride> g_override;

void LogBox(std::string_view kind, const char16_t* title, const char16_t* text) {
  DebugPrint("override: %a \"%s\" \"%s\"\n", kind, title ? title : u"", text ? text : u"");
}

template <typename Choice>
EFI_STATUS Answer(Choice* choice) {
  if (choice != nullptr) *choice = static_cast<Choice>(SwitchNumber("dialog-answer").value_or(0));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DisplayMessageBox(const char16_t* title, const char16_t* text, BoxType,
                                    uint8_t* button) {
  LogBox("message box", title, text);
  return Answer(button);
}

EFI_STATUS EFIAPI DisplayMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t*,
                                      uint32_t, BoxType type, const EFI_STRING_ID*, uint16_t,
                                      const DialogKey*, uint16_t, uint8_t* button, DialogKey*) {
  return DisplayMessageBox(title, text, type, button);
}

EFI_STATUS EFIAPI DisplayInfoBox(const char16_t* title, const char16_t* text, size_t,
                                 EFI_EVENT* timer) {
  LogBox("information box", title, text);
  if (timer != nullptr) *timer = nullptr;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DisplayProgressBox(ProgressOperation operation, const char16_t*, const char16_t*,
                                     const char16_t*, size_t percent, void**, DialogKey*) {
  DebugPrint("override: progress box, operation %d, %d percent\n", operation, percent);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DisplayPopupMenu(EFI_HII_HANDLE, EFI_STRING_ID, EFI_STRING_ID, PopupMenuItem*,
                                   uint16_t count, uint16_t* index) {
  DebugPrint("override: menu of %d items\n", count);
  return Answer(index);
}

EFI_STATUS EFIAPI DisplaySelectionPopup(EFI_HII_HANDLE, EFI_STRING_ID, PopupFieldItem*,
                                        uint16_t count, FieldValidator) {
  DebugPrint("override: pop-up of %d fields\n", count);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI InitProgressBar(size_t, size_t, size_t, size_t, size_t steps) {
  DebugPrint("override: progress bar of %d steps\n", steps);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI StepProgressBar() {
  DebugPrint("override: progress bar step\n");
  return EFI_SUCCESS;
}

PostState EFIAPI GetPostState() {
  return g_override->post_state != nullptr ? *g_override->post_state : PostState::kLoaded;
}

EFI_STATUS EFIAPI DrawPasswordBox(EFI_STRING_ID prompt, size_t, size_t* column, size_t* row) {
  DebugPrint("override: password box, string %d\n", prompt);
  *column = 0;
  *row = 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadPasswordInput(char16_t* buffer, size_t length, size_t, size_t, size_t) {
  const std::string password = SwitchText("dialog-password").substr(0, length);
  if (password.empty()) return EFI_TIMEOUT;
  *std::ranges::copy(password, buffer).out = 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DrawPasswordMessage(size_t, EFI_STRING_ID message, size_t, size_t, bool) {
  DebugPrint("override: password message, string %d\n", message);
  return EFI_SUCCESS;
}

uint32_t EFIAPI CheckPassword(PasswordKind kind, size_t* attempts, size_t) {
  DebugPrint("override: password check of kind %d\n", kind);
  const auto access = static_cast<uint32_t>(SwitchNumber("dialog-access").value_or(0));
  if (access == 0) *attempts = 0;
  return access;
}

EFI_STATUS EFIAPI Initialize(EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; }

EFI_STATUS EFIAPI ShareData(SharedData what, size_t, void*, void* variable) {
  if (what == SharedData::kPostState) g_override->post_state = static_cast<PostState*>(variable);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartDialogOverride() {
  g_override->protocol = {
      .DisplayMessageBox = DisplayMessageBox,
      .InitProgressBar = InitProgressBar,
      .StepProgressBar = StepProgressBar,
      .GetPostState = GetPostState,
      .DisplayInfoBox = DisplayInfoBox,
      .DisplayPopupMenu = DisplayPopupMenu,
      .DisplayMessageBoxEx = DisplayMessageBoxEx,
      .DisplayProgressBox = DisplayProgressBox,
      .DisplaySelectionPopup = DisplaySelectionPopup,
      .ReadPasswordInput = ReadPasswordInput,
      .DrawPasswordBox = DrawPasswordBox,
      .DrawPasswordMessage = DrawPasswordMessage,
      .Initialize = Initialize,
      .ShareData = ShareData,
      .CheckPassword = CheckPassword,
  };
  return g_override->published.Install(&g_override->protocol);
}

}  // namespace orvo::refboard
