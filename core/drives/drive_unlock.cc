#include "core/drives/drive_unlock.h"

#include "core/drives/drive_list.h"
#include "core/drives/drive_passwords.h"
#include "core/passwords/password_box.h"
#include "core/post/sign_on.h"
#include "core/strings/glyphs.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kUserAttempts = 3;
// Of both passwords together. A drive takes no more until its power has been off.
constexpr size_t kAllAttempts = 5;

struct UnlockWatch {
  Event event;
  PublishedProtocol pass_ended;
};

ModuleState<UnlockWatch> g_watch;

size_t WidthFor(Text text) { return std::max(kDrivePasswordLength, TextCells(TextOf(text))); }

class UnlockDialog {
 public:
  explicit UnlockDialog(HddSecurityEntry& entry) : entry_(entry) {}

  void Run();

 private:
  enum class Outcome { kUnlocked, kExpired, kNotUnlocked };

  Outcome AskForUserPassword();
  Outcome AskForMasterPassword();
  Outcome Ask(DrivePasswordKind kind, size_t attempts);
  bool HasExpired() const;
  void DrawBoxFor(size_t width) { field_ = DrawPasswordBox(entry_.label, width); }
  void ShowAndWait(Text message) const {
    DrawPasswordMessage(WidthFor(message), message, field_, AfterMessage::kWaitAndBlank);
  }

  HddSecurityEntry& entry_;
  FieldPlace field_;
  size_t used_ = 0;
};

void UnlockDialog::Run() {
  Outcome outcome = AskForUserPassword();
  if (outcome == Outcome::kNotUnlocked) {
    const std::optional<DrivePasswordFlags> flags = PasswordFlagsOf(*entry_.security);
    if (flags && !flags->master_set) return;
    if (flags) outcome = AskForMasterPassword();
  }
  if (outcome == Outcome::kExpired) {
    DrawBoxFor(WidthFor(Text::kPowerCycleToUnlock));
    ShowAndWait(Text::kPowerCycleToUnlock);
  } else if (outcome == Outcome::kNotUnlocked) {
    ShowAndWait(Text::kDriveLocked);
    ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, kDriveStaysLockedError);
  }
}

UnlockDialog::Outcome UnlockDialog::AskForUserPassword() {
  if (HasExpired()) return Outcome::kExpired;
  const size_t width =
      std::max(WidthFor(Text::kEnterUserPassword), WidthFor(Text::kEscForMasterPassword));
  DrawBoxFor(width);
  DrawPasswordMessage(width, Text::kEnterUserPassword, field_.Above(), AfterMessage::kStay);
  DrawPasswordMessage(width, Text::kEscForMasterPassword, field_.Below(), AfterMessage::kStay);
  return Ask(DrivePasswordKind::kUser, kUserAttempts);
}

UnlockDialog::Outcome UnlockDialog::AskForMasterPassword() {
  const size_t width = std::max(WidthFor(Text::kEnterMasterPassword), WidthFor(Text::kDriveLocked));
  DrawBoxFor(width);
  DrawPasswordMessage(width, Text::kEnterMasterPassword, field_.Above(), AfterMessage::kStay);
  return Ask(DrivePasswordKind::kMaster, kAllAttempts);
}

// Until so many attempts are used in all, or ESC.
UnlockDialog::Outcome UnlockDialog::Ask(DrivePasswordKind kind, size_t attempts) {
  while (used_ < attempts) {
    if (HasExpired()) return Outcome::kExpired;
    TypedPassword typed;
    // Whatever ends the input but Enter must not cost one of the drive's few attempts.
    if (Failed(ReadPasswordInput(typed, kDrivePasswordLength, field_))) break;
    if (!Failed(UnlockDrive(typed.view(), entry_, kind))) return Outcome::kUnlocked;
    if (++used_ < kAllAttempts) ShowAndWait(Text::kInvalidPassword);
  }
  return Outcome::kNotUnlocked;
}

bool UnlockDialog::HasExpired() const {
  const std::optional<AtaSecurityStatus> status = SecurityStatusOf(*entry_.security);
  return status && status->attempts_expired;
}

bool AwaitsPrompt(const HddSecurityEntry& entry) { return entry.locked && !entry.prompted; }

void PublishDriveCount(size_t count) {
  const DriveSecurityRecord record{.drive_count = static_cast<uint16_t>(count)};
  WriteVariable(kDriveSecurityVariable, kVolatileBootOnly, BytesOf(record));
}

std::vector<EFI_HANDLE> UnprocessedControllers() {
  std::vector<EFI_HANDLE> handles = HandlesWith(kHddSecurityInitGuid);
  for (EFI_HANDLE done : HandlesWith(kHddSecurityProcessedGuid)) std::erase(handles, done);
  return handles;
}

void EFIAPI OnHddSecurityReady(EFI_EVENT, void*) {
  const std::vector<EFI_HANDLE> controllers = UnprocessedControllers();
  if (std::ranges::any_of(EnumerateHddSecurity(), AwaitsPrompt)) HddUnlockAtPost();
  PublishDriveCount(EnumerateHddSecurity().size());

  // A drive that was locked shows its partitions only now.
  for (size_t drive = 0; const HddSecurityEntry* entry = GetHddSecurityEntry(drive); ++drive) {
    Boot().ConnectController(entry->handle, nullptr, nullptr, true);
  }
  for (EFI_HANDLE controller : controllers) {
    Boot().InstallProtocolInterface(&controller, &kHddSecurityProcessedGuid, EFI_NATIVE_INTERFACE,
                                    nullptr);
  }
  g_watch->pass_ended.Withdraw();
  g_watch->pass_ended.Install(kHddSecurityPassEndedGuid, nullptr);
}

}  // namespace

bool RegisterHddSecurityNotify() {
  Event& event = g_watch->event;
  if (!Failed(event.WatchProtocol(kHddSecurityInitGuid, OnHddSecurityReady, nullptr))) {
    event.Signal();
  }
  return false;
}

void HddUnlockAtPost() {
  if (AreDrivesFrozen()) return;
  const Bitmap screen = GrabScreen();
  for (size_t drive = 0; HddSecurityEntry* entry = GetHddSecurityEntry(drive); ++drive) {
    if (!AwaitsPrompt(*entry)) continue;
    entry->prompted = true;
    HddUnlockPrompt(*entry);
  }
  RestoreScreen(screen);
}

void HddUnlockPrompt(HddSecurityEntry& entry) {
  const PromptScope scope;
  SignalProtocolEvent(kHddPromptStarts);
  UnlockDialog(entry).Run();
  SignalProtocolEvent(kHddPromptEnds);
  ClearConsole(EFI_WHITE);
}

}  // namespace orvo
