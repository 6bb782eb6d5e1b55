/*
 * Builds a question with "Ok" and "Cancel" and passes the answer on to the confirmed actions. The
 * action travels in the root node's argument, where the button handlers look it up, so one button
 * table serves all the questions.
 */
#include "setup_app/dialogs/common_dialog.h"

#include "setup_app/dialogs/dialog_frame.h"

namespace orvo {
namespace {

DialogAction ActionOf(PageNode& node) { return DialogAction(RootOf(node).item.argument); }

void OnOk(PageNode& node) { RunConfirmedAction(ActionOf(node)); }
void OnCancel(PageNode& node) { CancelConfirmedAction(ActionOf(node)); }

constexpr PageDescriptor kButtons[] = {DialogButton(Text::kOk, OnOk),
                                       DialogButton(Text::kCancel, OnCancel)};

Ref<PageNode> BuildCommonDialogPage(const DialogText& text, DialogAction action) {
  // The package applies to the message alone; the title is looked up in the setup's own package.
  EFI_HII_HANDLE package = text.package != nullptr ? text.package : OwnPackage();
  Ref<PageNode> page =
      BuildDialog(kButtons, TextOf(OwnPackage(), text.title), TextOf(package, text.message));
  page->item.argument = static_cast<size_t>(action);
  // Escape takes the same path as "Cancel", including a cancel handler that the action has of its
  // own.
  page->item.on_escape = OnCancel;
  return page;
}

}  // namespace

void OpenCommonDialog(const DialogText& text, DialogAction action) {
  ShowDialog(BuildCommonDialogPage(text, action));
}

}  // namespace orvo
