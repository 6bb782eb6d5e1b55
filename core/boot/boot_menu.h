// The boot menu that F8 asks for: its entries, the user's choice, and the boot of that choice.
#pragma once

#include <string>
#include <vector>

#include "platform/protocols/post_screen.h"

namespace orvo {

// Runs what must come before any setup screen, and drops unsaved changes.
EFI_STATUS PrepareBootMenu();

struct BootMenuEntry {
  std::u16string name;
  size_t index;  // For BootNowByIndex.
};

// The boot entries that are neither hidden nor disabled.
std::vector<BootMenuEntry> BootMenuEntries();

// Offers those and "Enter Setup" in a pop-up menu, and returns its status. The answer goes into
// BootMenuSelection or EnterSetupRequested.
EFI_STATUS AskForBootEntry(PopupMenuMember show_menu);

// The default of HOOK_BOOT_MENU_SELECTION: boots the chosen entry, then each of the others. Without
// a choice it does nothing, and POST goes on to the boot order.
void BootSelectedEntry();

// That hook's handler.
void MarkBbsPopupCalled();

// The handler of HOOK_BOOT_MENU_POPUP, for a board that has no graphical menu.
void BootMenuPopupHandler();

}  // namespace orvo
