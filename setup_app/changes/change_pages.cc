/*
 * Builds the dialog that lists pending changes before a save with reset, and the one that shows
 * the stored log of the last save. Opening the first computes the log and puts it in g_confirmed;
 * its list and its "Ok" button both read it from there. "Ok" saves the settings, then writes the
 * log and the favorites, and then leaves.
 */
#include "setup_app/changes/change_pages.h"

#include "core/strings/hii_strings.h"
#include "setup_app/changes/change_list.h"
#include "setup_app/changes/change_log.h"
#include "setup_app/changes/saving.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/favorites/favorite_list.h"
#include "setup_app/session/session.h"
#include "setup_app/tree/item_values.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"

namespace orvo {
namespace {

enum class Node { kFocused };

// What the user confirms is what is recorded.
struct Confirmed {
  std::vector<std::u16string> log;
  bool unlisted = false;  // A driver heard of changes that the log cannot show.
};

SessionState<Confirmed> g_confirmed;

ValueDescription RowsOf(std::span<const std::u16string> lines, Text empty = Text::kNoChanges) {
  return lines.empty() ? OptionList{{{TextOf(empty)}}} : ListOf(lines);
}

ValueDescription FillSaveConfirmList() {
  const std::span<const std::u16string> log = g_confirmed->log;
  // The first line is the time stamp, which the user need not confirm. A log that is not empty has
  // at least that line, so the subspan is valid.
  if (!log.empty()) return RowsOf(log.subspan(1));
  return RowsOf(log, g_confirmed->unlisted ? Text::kUnlistedChanges : Text::kNoChanges);
}

// Here the time stamp stays as the first row, since it tells when the last save was.
ValueDescription FillLastModifiedList() { return RowsOf(ReadChangeLog()); }

void SaveAndExit() {
  // A blocked or failed save stops here, so the log does not record changes that were not stored.
  // Past this point the settings are in, and a failure to write the log or the favorites is told
  // without holding up the reset.
  if (!SaveForExit()) return;
  if (Failed(WriteChangeLog(g_confirmed->log))) {
    ShowMessageBoxIds(Text::kError, Text::kChangeLogNotSaved, BoxType::kOk);
  }
  if (Failed(StoreFavorites())) {
    ShowMessageBoxIds(Text::kError, Text::kFavoritesNotSaved, BoxType::kOk);
  }
  LeaveWithReset();
}

constexpr PageDescriptor kSaveConfirm[] = {
    DialogList({}, {.describe = FillSaveConfirmList}),
    DialogButton(Text::kOk, SaveAndExit, Node::kFocused),
    DialogButton(Text::kCancel, ShowCurrentPage),
};

constexpr PageDescriptor kLastModified[] = {
    DialogList({}, {.describe = FillLastModifiedList}),
    DialogButton(Text::kCancel, ShowCurrentPage),
};

Ref<PageNode> BuildSaveConfirmPage() {
  return BuildDialog(kSaveConfirm, TextOf(Text::kSaveAndResetTitle),
                     TextOf(Text::kSaveAndResetQuestion));
}

Ref<PageNode> BuildLastModifiedPage() {
  return BuildDialog(kLastModified, TextOf(Text::kLastModifiedTitle),
                     TextOf(Text::kLastModifiedText));
}

}  // namespace

void OpenSaveResetConfirm() {
  // Both members are set before the dialog is built, because its list is filled from them.
  g_confirmed->log = ChangeLogText(ListChanges(ValuesAtEntry()));
  g_confirmed->unlisted = HasUnlistedChanges(ValuesAtEntry());
  ShowDialog(BuildSaveConfirmPage(), Node::kFocused);
}

void OpenLastModifiedPage() { ShowDialog(BuildLastModifiedPage()); }

}  // namespace orvo
