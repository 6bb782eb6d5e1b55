#include "setup_app/dialogs/password_dialog.h"

#include "core/strings/characters.h"
#include "forms/questions/accessors.h"
#include "platform/uefi/secret.h"
#include "setup_app/dialogs/common_dialog.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/dialogs/password_check.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"

namespace orvo {
namespace {

constexpr size_t kLongestPassword = 255;
constexpr int kFieldWidth = 270;
constexpr int kRowHeight = 8 * theme::kGrid;

enum class Node { kCurrentRow, kNewRow, kConfirmationRow };
enum Field : size_t { kCurrent, kNew, kConfirmation, kFieldCount };

using FieldTexts = std::array<Secret<char16_t, kLongestPassword>, kFieldCount>;

struct PasswordDialog {
  ControlRecord question;
  Ref<PageNode> page;
  FieldTexts typed;
};

SessionState<PasswordDialog> g_dialog;

uint16_t MaximumLength() {
  return static_cast<uint16_t>(std::min(QuestionMaximum(g_dialog->question), kLongestPassword));
}

ValueDescription DescribeField() { return LengthLimits{.maximum = MaximumLength()}; }

bool OnPasswordFieldInput(PageNode& field, ControlReport& report) {
  auto& text = g_dialog->typed[field.item.argument];
  const char16_t typed = report.character;
  if (report.code == CallbackCode::kBackspace) {
    text.RemoveLast();
  } else if (typed >= u' ' && typed <= u'~' && text.size() < MaximumLength()) {
    text.Append(IgnoresCase(g_dialog->question) ? ToUpper(typed) : typed);
  } else {
    report.character = kRefusedCharacter;
  }
  return true;
}

// The fields go with the page, and wipe their own copies.
void ClosePasswordDialog() {
  for (auto& text : g_dialog->typed) text.Clear();
  FreePageTree(g_dialog->page);
}

void ShowOutcome(PasswordVerdict verdict) {
  switch (verdict) {
    case PasswordVerdict::kStored:
      RefreshTopPages();
      return ShowCurrentPage();
    case PasswordVerdict::kClear:
      return OpenCommonDialog({Text::kWarning, Text::kClearOldPassword},
                              DialogAction::kClearPassword);
    case PasswordVerdict::kInvalid:
      return OpenCommonDialog({Text::kError, Text::kInvalidPassword}, DialogAction::kRetryPassword);
    case PasswordVerdict::kWrongCurrent:
      return OpenCommonDialog({Text::kError, Text::kInvalidCurrentPassword},
                              DialogAction::kRetryPassword);
    case PasswordVerdict::kRefused:
      return OpenCommonDialog({Text::kError, Text::kPasswordRefused}, DialogAction::kRetryPassword);
  }
}

void OnPasswordDialogOk() {
  // A copy, because a driver that shows a box of its own closes the dialog.
  const FieldTexts typed = g_dialog->typed;
  ShowOutcome(CheckPasswordDialog(g_dialog->question, {typed[kCurrent].view(), typed[kNew].view(),
                                                       typed[kConfirmation].view()}));
}

// Nothing is stored. The typed texts are wiped when the dialog is hidden.
void OnPasswordDialogCancel() { ShowCurrentPage(); }

constexpr PageDescriptor Row(Node row) {
  return {row, {}, LayoutType::kPage, {look::kDialogRow, property::kHeight(kRowHeight)}};
}

constexpr PageDescriptor Label(Node row, Text text) {
  return {{},
          row,
          LayoutType::kStaticText,
          {look::kBody, Sized{kDialogWidth - kFieldWidth - theme::kGap, kRowHeight}},
          {.text = text}};
}

constexpr PageDescriptor Input(Node row, Field field) {
  return {{},
          row,
          LayoutType::kEditField,
          {look::kDialogField, Box{kDialogWidth - kFieldWidth, 0, kFieldWidth, kRowHeight}},
          {.value_kind = ValueKind::kPassword,
           .describe = DescribeField,
           .argument = field,
           .on_key = OnPasswordFieldInput}};
}

constexpr PageDescriptor kPasswordDialog[] = {
    Row(Node::kCurrentRow),
    Label(Node::kCurrentRow, Text::kEnterCurrentPassword),
    Input(Node::kCurrentRow, kCurrent),
    Row(Node::kNewRow),
    Label(Node::kNewRow, Text::kCreateNewPassword),
    Input(Node::kNewRow, kNew),
    Row(Node::kConfirmationRow),
    Label(Node::kConfirmationRow, Text::kConfirmNewPassword),
    Input(Node::kConfirmationRow, kConfirmation),
    DialogButton(Text::kOk, OnPasswordDialogOk),
    DialogButton(Text::kCancel, OnPasswordDialogCancel),
};

Ref<PageNode> BuildPasswordDialog() {
  Ref<PageNode> page = BuildDialog(kPasswordDialog, TextOf(Text::kEnterPassword));
  page->item.on_hide = ClosePasswordDialog;
  return page;
}

void PrefillPasswordDialog(PageNode& page, const ControlRecord& question) {
  NodeOf(page, DialogPart::kMessage).item.value =
      TextOf(question.hii_handle, QuestionPromptId(question));
  if (!IsPasswordSet(question)) RemovePageDescriptors(page, {Node::kCurrentRow});
}

}  // namespace

void OpenPasswordDialog(const ControlRecord& question) {
  g_dialog->question = question;
  ReopenPasswordDialog();
}

void ReopenPasswordDialog() {
  ClosePasswordDialog();
  g_dialog->page = BuildPasswordDialog();
  PrefillPasswordDialog(*g_dialog->page, g_dialog->question);
  ShowPageNode(*g_dialog->page);
}

void ClearPasswordOfDialog() {
  const bool refused = Failed(StorePassword(g_dialog->question, {}));
  ShowOutcome(refused ? PasswordVerdict::kRefused : PasswordVerdict::kStored);
}

}  // namespace orvo
