#include "core/post/post_screen_service.h"

#include <algorithm>

#include "core/dialogs/message_boxes.h"
#include "core/dialogs/popup_menu.h"
#include "core/dialogs/selection_popup.h"
#include "core/engine/console_watch.h"
#include "core/engine/engine_state.h"
#include "core/logo/boot_graphics_table.h"
#include "core/logo/image_drawing.h"
#include "core/logo/post_logo.h"
#include "core/post/dialog_override.h"
#include "core/post/post_end.h"
#include "core/post/progress_bar.h"
#include "core/post/sign_on.h"
#include "core/text_screen/post_messages.h"
#include "core/text_screen/text_screen.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

bool HasConsole() { return System().ConOut != nullptr; }

// Messages

EFI_STATUS CheckMessagesAllowed() {
  if (!Engine().PostMessagesEnabled) return EFI_UNSUPPORTED;
  return HasConsole() ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS WriteMessage(const char16_t* text, MessagePlacement placement) {
  if (text == nullptr) return EFI_INVALID_PARAMETER;
  WritePostMessage(text, placement);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DisplayPostMessage(const char16_t* text) {
  if (const EFI_STATUS status = CheckMessagesAllowed(); Failed(status)) return status;
  return WriteMessage(text, MessagePlacement::kOwnLine);
}

EFI_STATUS EFIAPI DisplayPostMessageEx(const char16_t* text, PostMessageMode mode) {
  if (const EFI_STATUS status = CheckMessagesAllowed(); Failed(status)) return status;
  if (mode != PostMessageMode::kAtCursor) return EFI_UNSUPPORTED;
  return WriteMessage(text, MessagePlacement::kAtCursor);
}

EFI_STATUS EFIAPI SetCursorPosition(size_t column, size_t row) {
  if (column >= ScreenGeometry().columns || row >= ScreenGeometry().rows) return EFI_UNSUPPORTED;
  PostMessageCursor().column = column;
  PostMessageCursor().row = row;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetCursorPosition(size_t* column, size_t* row) {
  if (column == nullptr || row == nullptr) return EFI_INVALID_PARAMETER;
  *column = std::min(PostMessageCursor().column, ScreenGeometry().columns - 1);
  *row = std::min(PostMessageCursor().row, ScreenGeometry().rows - 1);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPostMessageAttribute(uint8_t attribute) {
  PostMessageCursor().attribute = attribute;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostMessageAttribute(uint8_t* attribute) {
  if (attribute == nullptr) return EFI_INVALID_PARAMETER;
  *attribute = PostMessageCursor().attribute;
  return EFI_SUCCESS;
}

// The screen

EFI_STATUS EFIAPI SwitchToPostScreen() {
  const EngineState& engine = Engine();
  if (!engine.PostMessagesEnabled || engine.LogoEnabled == LogoMode::kOff) return EFI_UNSUPPORTED;
  LocateGraphicsOutput();
  if (engine.GraphicsOutput == nullptr) return EFI_UNSUPPORTED;
  HideLogo();
  MarkTextScreenDirty();
  RedrawPostScreen();
  return EFI_SUCCESS;
}

PostState EFIAPI GetPostState() {
  DialogOverrideProtocol* other = HeldDialogOverride();
  return other != nullptr && Engine().OverrideKeepsPostState ? other->GetPostState()
                                                             : Engine().PostState;
}

EFI_STATUS EFIAPI InvalidateBootLogo() {
  UpdateBootGraphicsTable();
  return EFI_SUCCESS;
}

// Dialogs

// Runs the override's dialog if there is an override, and otherwise the text-mode one.
template <auto kOverrideMember, auto kTextDialog, typename... Args>
EFI_STATUS EFIAPI ShowDialog(Args... args) {
  if (!HasConsole()) return EFI_NOT_READY;
  if (auto* other = LocateDialogOverride()) return (other->*kOverrideMember)(args...);
  return kTextDialog(args...);
}

EFI_STATUS EFIAPI DisplayMessageBox(const char16_t* title, const char16_t* text, BoxType type,
                                    uint8_t* button) {
  if (!HasConsole()) return EFI_NOT_READY;
  if (auto* other = LocateDialogOverride()) {
    return other->DisplayMessageBox(title, text, type, button);
  }
  // The text screen cannot paint the small logo again.
  const auto over_text_screen = [] { return Engine().PostState == PostState::kTextScreen; };
  const Bitmap picture = over_text_screen() ? CopyWholeScreen() : Bitmap();
  const SavedTextScreen cells = picture ? SaveTextScreen() : nullptr;
  const EFI_STATUS status = TextMessageBox(title, text, type, button);
  if (cells && over_text_screen()) {
    DrawBltImage(picture, {});
    ActiveScreenCells() = *cells;
    ForgetConsoleMirror();
  }
  return status;
}

EFI_STATUS EFIAPI DisplayPopupMenu(EFI_HII_HANDLE strings, EFI_STRING_ID title, EFI_STRING_ID help,
                                   PopupMenuItem* items, uint16_t count, uint16_t* index) {
  if (Engine().PostState < PostState::kOptionsEnumerated) return EFI_NOT_READY;
  return ShowDialog<&DialogOverrideProtocol::DisplayPopupMenu, TextPopupMenu>(strings, title, help,
                                                                              items, count, index);
}

using Override = DialogOverrideProtocol;

constexpr PostScreenProtocol kOwnMembers = {
    .HandlePostEnd = HandlePostEnd,
    .DisplayPostMessage = DisplayPostMessage,
    .DisplayPostMessageEx = DisplayPostMessageEx,
    .DrawPostText = DrawPostText,
    .DisplayMessageBox = DisplayMessageBox,
    .SwitchToPostScreen = SwitchToPostScreen,
    .SetCursorPosition = SetCursorPosition,
    .GetCursorPosition = GetCursorPosition,
    .InitProgressBar = InitProgressBar,
    .StepProgressBar = StepProgressBar,
    .GetPostState = GetPostState,
    .DisplayInfoBox = ShowDialog<&Override::DisplayInfoBox, TextInfoBox>,
    .SetPostMessageAttribute = SetPostMessageAttribute,
    .DisplayPopupMenu = DisplayPopupMenu,
    .DisplayMessageBoxEx = ShowDialog<&Override::DisplayMessageBoxEx, TextMessageBoxEx>,
    .DisplayProgressBox = ShowDialog<&Override::DisplayProgressBox, TextProgressBox>,
    .GetPostMessageAttribute = GetPostMessageAttribute,
    .DisplaySelectionPopup = ShowDialog<&Override::DisplaySelectionPopup, TextSelectionPopup>,
};

struct PostScreenService {
  PostScreenProtocol post_screen = kOwnMembers;
  LogoInvalidationProtocol logo_invalidation{InvalidateBootLogo};
  PublishedProtocol published_post_screen;
  PublishedProtocol published_logo_invalidation;
};

ModuleState<PostScreenService> g_service;

}  // namespace

EFI_STATUS InstallPostScreenProtocols(EFI_HANDLE& handle) {
  PostScreenService& service = *g_service;
  const EFI_STATUS status = service.published_post_screen.Install(&service.post_screen);
  if (Failed(status)) return status;
  handle = service.published_post_screen.handle();
  service.published_logo_invalidation.Install(&service.logo_invalidation, handle);
  return EFI_SUCCESS;
}

const PostScreenProtocol& OwnPostScreen() { return kOwnMembers; }

}  // namespace orvo
