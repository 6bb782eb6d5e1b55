#include "setup_app/hotkey_table.h"

#include "platform/protocols/board_item_control.h"
#include "setup_app/bars/bar_buttons.h"
#include "setup_app/changes/change_pages.h"
#include "setup_app/dialogs/action_table.h"
#include "setup_app/dialogs/boot_device_popup.h"
#include "setup_app/dialogs/key_help.h"
#include "setup_app/fans/fan_page.h"
#include "setup_app/favorites/favorites_editor.h"
#include "setup_app/screenshot/screenshot.h"
#include "setup_app/search/search_page.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/vy_mode/boot_priority_bar.h"
#include "setup_app/vy_mode/vy_mode.h"

namespace orvo {
namespace {

void OnF1Key() {
  if (IsAdvancedModeShown()) OpenKeyHelp();
}

void OnF2Key() {
  if (IsAdvancedModeShown()) OpenLoadPreviousDialog();
}

void OnF5Key() {
  if (IsEitherModeShown()) OpenLoadDefaultsDialog();
}

void OnF6Key() {
  if (IsEitherModeShown()) OpenZFanPage();
}

void OnF8Key() {
  const auto switches = ReadVariable<BoardItemControl>(kBoardItemControlVariable);
  if (switches && switches->boot_menu_key != 0 && IsVyModeShown()) OpenBootMenuPopup();
}

// The event hub gives Esc to the page on top first; it comes here from a page that has no way
// out of its own.
void OnEscKey() {
  if (IsAdvancedModeShown()) return OpenExitNoSaveDialog();
  ShowCurrentPage();
}

void OnF11Key() {}

constexpr HotkeyEntry kHotkeys[] = {
    {SCAN_F3, OnF3Key},    //
    {SCAN_F4, OnF4Key},    //
    {SCAN_F7, OnF7Key},    //
    {SCAN_F8, OnF8Key},    //
    {SCAN_F9, OnF9Key},    //
    {SCAN_F12, OnF12Key},  //
    {SCAN_F6, OnF6Key},    //
    {SCAN_F10, OnF10Key},  //
    {SCAN_F2, OnF2Key},    //
    {SCAN_F5, OnF5Key},    //
    {SCAN_F1, OnF1Key},    //
    {SCAN_ESC, OnEscKey},  //
    {SCAN_F11, OnF11Key},
};

}  // namespace

void OnF10Key() {
  CommitVyBootOrder();
  if (IsEitherModeShown()) OpenSaveResetConfirm();
}

std::span<const HotkeyEntry> HotkeyTable() { return kHotkeys; }

}  // namespace orvo
