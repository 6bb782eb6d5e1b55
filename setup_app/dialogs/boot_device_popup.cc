/*
 * Lists the boot menu's entries in a pop-up and starts the one that the user picks. Without
 * entries a message box takes the place of the pop-up. The list and its callback both call
 * BootMenuEntries, and a row's position is what links them.
 */
#include "setup_app/dialogs/boot_device_popup.h"

#include "core/boot/boot_entries.h"
#include "core/boot/boot_menu.h"
#include "core/boot/launch.h"
#include "core/strings/hii_strings.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/session/launch.h"
#include "setup_app/tree/show_page.h"

namespace orvo {
namespace {

ValueDescription ListDevices() {
  OptionList list;
  for (const BootMenuEntry& entry : BootMenuEntries()) list.entries.push_back({entry.name});
  return list;
}

void BootMenuListCallback(PageNode& /*list*/, const DisplayValue& value) {
  const std::vector<BootMenuEntry> entries = BootMenuEntries();
  // A value that is no number becomes the size of the list, which the next test rejects: with 3
  // entries the row is 3, and nothing is started.
  const size_t row = value.number().value_or(entries.size());
  // The row is a position in this list; the boot call takes the entry's own index, which may
  // differ.
  if (row < entries.size()) RunOutsideSetup([&] { return BootNowByIndex(entries[row].index); });
  ShowCurrentPage();
}

constexpr PageDescriptor kBootMenuPopup[] = {
    DialogList({}, {.describe = ListDevices, .on_activate = BootMenuListCallback}),
    DialogButton(Text::kCancel, ShowCurrentPage),
};

Ref<PageNode> BuildBootMenuPopup() {
  return BuildDialog(kBootMenuPopup, TextOf(Text::kBootMenuTitle));
}

}  // namespace

void OpenBootMenuPopup() {
  if (BootMenuEntries().empty()) {
    ShowMessageBoxIds(Text::kBootMenuTitle, Text::kNoBootableDevice, BoxType::kOk);
  } else {
    ShowDialog(BuildBootMenuPopup());
  }
}

}  // namespace orvo
