#include "core/passwords/password_checks.h"

#include "core/dialogs/message_boxes.h"
#include "core/input/key_reader.h"
#include "core/passwords/password_box.h"
#include "core/passwords/password_encoding.h"
#include "core/passwords/password_variable.h"
#include "core/post/dialog_override.h"
#include "core/post/sign_on.h"
#include "core/strings/glyphs.h"
#include "core/text_screen/text_screen.h"
#include "platform/protocols/system_access.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kAttempts = 3;

// A record of another size still opens with the passwords that it holds whole.
Access LevelOf(std::u16string_view typed) {
  const Buffer record = ReadPasswordVariable();
  ByteReader in(record.view());
  const auto user = in.Read<StoredPassword>();
  const auto administrator = in.Read<StoredPassword>();
  if (!in.ok() || typed.empty()) return Access::kNone;

  if (FieldHoldsPassword(BytesOf(administrator), typed)) return Access::kAdministrator;
  if (!FieldHoldsPassword(BytesOf(user), typed)) return Access::kNone;
  // The only password of a machine opens all of it.
  return administrator == StoredPassword{} ? Access::kAdministrator : Access::kUser;
}

Access AskUntilRight(size_t& attempts, FieldPlace field) {
  while (attempts > 0) {
    TypedPassword typed;
    const EFI_STATUS status = ReadPasswordInput(typed, kPasswordLength, field);
    if (status == EFI_ABORTED) continue;
    if (status == EFI_TIMEOUT) break;
    if (const Access level = LevelOf(typed.view()); level != Access::kNone) return level;
    DrawPasswordMessage(kPasswordLength, Text::kInvalidPassword, field,
                        --attempts > 0 ? AfterMessage::kWaitAndBlank : AfterMessage::kStay);
  }
  return Access::kNone;
}

Access AskOverride(DialogOverrideProtocol& other, PasswordKind kind, size_t& attempts) {
  auto level = static_cast<Access>(other.CheckPassword(kind, &attempts, 0));
  if (level > Access::kAdministrator) level = Access::kUser;
  SetSystemAccess(level);
  return level;
}

// Over the logo, if it is up.
void ShowWarning(Text text) {
  ResetTextConsole();
  ClearTextScreen();
  ShowConfirmationBox({Text::kWarning, text}, BoxType::kOk);
}

void DemandPassword(PasswordKind kind) {
  KeepScreenBeforePrompt();
  if (PasswordStateBits().damaged) ShowWarning(Text::kPasswordRecordDamaged);
  size_t attempts = kAttempts;
  DialogOverrideProtocol* other = LocateDialogOverride();
  const Access level =
      other != nullptr ? AskOverride(*other, kind, attempts) : PasswordPrompt(attempts);
  if (level != Access::kNone) return;
  for (;;) WaitForConsoleKey();
}

}  // namespace

EFI_STATUS SetSystemAccess(Access level) {
  Engine().AccessLevel = level;
  if (level == Access::kNone) return EFI_SUCCESS;
  const SystemAccess access =
      level == Access::kUser ? SystemAccess::kUser : SystemAccess::kAdministrator;
  // A stored one that an operating system has left would refuse the write and speak in its place.
  DeleteVariable(kSystemAccessVariable);
  return WriteVariable(kSystemAccessVariable, kVolatileBootOnly, BytesOf(access));
}

Access PasswordPrompt(size_t& attempts) {
  SignalProtocolEvent(kPasswordPromptStarts);
  ReportStatusCode(EFI_PROGRESS_CODE, kPasswordPromptProgress);
  const PromptScope scope;

  const size_t width = std::max(kPasswordLength, TextCells(TextOf(Text::kInvalidPassword)));
  const FieldPlace field = DrawPasswordBox(StringId(Text::kEnterPassword), width);
  const Access level = AskUntilRight(attempts, field);
  if (level == Access::kNone) {
    SignalProtocolEvent(kPasswordAttemptsFailed);
    ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, kInvalidPasswordError);
    DrawPasswordMessage(kPasswordLength, Text::kInvalidPassword, field, AfterMessage::kStay);
  } else {
    ClearTextScreen();
    FlushTextScreen();
    SetSystemAccess(level);
    SignalProtocolEvent(level == Access::kUser ? kUserPasswordAccepted : kAdminPasswordAccepted);
  }
  SignalProtocolEvent(kPasswordPromptEnds);
  return level;
}

bool CheckUserPassword() {
  if (Engine().AccessLevel != Access::kNone || !PasswordStateBits().user) return false;
  DemandPassword(PasswordKind::kUser);
  return true;
}

bool CheckUserPswHandler() {
  const BootPolicyProtocol* policy = Engine().BootPolicy;
  const bool policy_asks =
      policy == nullptr || policy->fast_boot == 0 || policy->check_password == 1;
  const bool user_asks = ReadVariable<uint8_t>(kCheckUserPasswordVariable).value_or(0) != 0;
  return (policy_asks || user_asks) && CheckUserPassword();
}

void RaiseToAdministrator() {
  while (IsAtUserLevel()) {
    ShowWarning(Text::kSetupNeedsAdministrator);
    DemandPassword(PasswordKind::kAdministrator);
  }
}

void CheckAdminPassword() {
  if (Engine().AccessLevel == Access::kNone) {
    if (PasswordStateBits().administrator) {
      DemandPassword(PasswordKind::kAdministrator);
    } else {
      SetSystemAccess(Access::kAdministrator);
    }
  }
  // Forms that cannot be told would take a user for the administrator.
  while (IsAtUserLevel() && Failed(SetSystemAccess(Access::kUser))) {
    DemandPassword(PasswordKind::kAdministrator);
  }
}

}  // namespace orvo
