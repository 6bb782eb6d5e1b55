#include "core/drives/drive_passwords.h"

#include "core/drives/drive_list.h"
#include "core/seams/forms_engine.h"
#include "core/strings/characters.h"
#include "core/strings/hii_strings.h"
#include "core/variables/question_values.h"
#include "platform/protocols/board_item_control.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/secret.h"

namespace orvo {
namespace {

using AsciiPassword = Secret<char, kDrivePasswordLength>;

ModuleState<size_t> g_remembered_drive;

void Convert(std::u16string_view password, AsciiPassword& ascii) {
  for (const char16_t c : password) ascii.Append(static_cast<char>(ToUpper(c)));
}

DrivePasswordKind KindOf(const ControlRecord& question) {
  return question.value_offset == offsetof(DriveSecurityRecord, user_password)
             ? DrivePasswordKind::kUser
             : DrivePasswordKind::kMaster;
}

std::optional<DriveSecurityRecord> CachedRecord() {
  const ByteView cached = CachedBytes(var::kDriveSecurity);
  if (cached.empty()) return std::nullopt;
  DriveSecurityRecord record;
  CopyBytes(WritableBytesOf(record), cached);
  return record;
}

// Through the protocol, whose box is the graphical one while that setup runs.
void ShowPasswordUnsupported() {
  if (const auto* screen = LocateProtocol<PostScreenProtocol>()) {
    uint8_t button = kNoButtonChosen;
    screen->DisplayMessageBox(TextOf(Text::kError).c_str(),
                              TextOf(Text::kDrivePasswordUnsupported).c_str(), BoxType::kOk,
                              &button);
  }
}

}  // namespace

EFI_STATUS UnlockDrive(std::u16string_view password, HddSecurityEntry& entry,
                       DrivePasswordKind kind) {
  AsciiPassword ascii;
  Convert(password, ascii);
  if (Failed(entry.security->Unlock(entry.security, kind, ascii.c_str()))) return EFI_ACCESS_DENIED;
  CopySecretBytes(WritableBytesOf(entry.password), ElementBytes(ascii.field()));
  entry.locked = false;
  if (kind == DrivePasswordKind::kMaster) entry.master_unlocked = true;
  return EFI_SUCCESS;
}

bool SetDrivePassword(size_t drive, std::u16string_view password, DrivePasswordKind kind) {
  HddSecurityEntry* entry = GetHddSecurityEntry(drive);
  if (entry == nullptr) {
    ShowPasswordUnsupported();
    return false;
  }
  HddSecurityProtocol* security = entry->security;
  const std::optional<AtaSecurityStatus> status = SecurityStatusOf(*security);
  if (!status || status->locked) return false;
  if (password.empty()) {
    return !Failed(security->DisablePassword(security, kind, entry->password.data()));
  }
  AsciiPassword ascii;
  Convert(password, ascii);
  return !Failed(security->SetPassword(security, kind, ascii.c_str(), /*revision=*/0));
}

void GetHddSecurityStatus(DriveSecurityRecord& record, size_t drive) {
  *g_remembered_drive = drive;
  const HddSecurityEntry* entry = GetHddSecurityEntry(drive);
  if (entry == nullptr) return;
  if (const std::optional<AtaSecurityStatus> status = SecurityStatusOf(*entry->security)) {
    record.supported = status->supported;
    record.enabled = status->enabled;
    record.locked = status->locked;
    record.frozen = status->frozen;
  }
  const std::optional<DrivePasswordFlags> flags = PasswordFlagsOf(*entry->security);
  if (!flags) return;
  record.user_password_set = flags->user_set;
  record.master_password_set = flags->master_set;
  record.master_password_usable = record.locked || entry->master_unlocked || !flags->user_set;
  const auto board = ReadVariable<BoardItemControl>(kBoardItemControlVariable);
  if (board && board->show_master_password == 1) record.master_password_shown = flags->master_set;
}

EFI_STRING_ID UpdateIdeSecDev(size_t drive) {
  if (auto record = ReadVariable<DriveSecurityRecord>(kDriveSecurityVariable)) {
    GetHddSecurityStatus(*record, drive);
    WriteVariable(kDriveSecurityVariable, kVolatileBootOnly, BytesOf(*record));
  }
  const HddSecurityEntry* entry = GetHddSecurityEntry(drive);
  return entry != nullptr ? entry->label : 0;
}

void RefreshHddSecurityStatus(std::optional<size_t> drive) {
  std::optional<DriveSecurityRecord> record = CachedRecord();
  if (!record) return;
  GetHddSecurityStatus(*record, drive.value_or(*g_remembered_drive));
  WriteCachedValue(var::kDriveSecurity, 0, BytesOf(*record));
  Forms().RequestTextRedraw();
}

EFI_STATUS HddPasswordAction(const ControlRecord& question,
                             std::optional<std::u16string_view> password) {
  if (question.variable != var::kDriveSecurity) return EFI_UNSUPPORTED;
  const std::optional<DriveSecurityRecord> record = CachedRecord();
  if (!record) return EFI_NOT_FOUND;
  const DrivePasswordKind kind = KindOf(question);
  if (!record->enabled || (kind == DrivePasswordKind::kMaster && !record->master_password_set)) {
    return EFI_UNSUPPORTED;
  }
  if (!password) return EFI_SUCCESS;
  HddSecurityEntry* entry = GetHddSecurityEntry(*g_remembered_drive);
  const bool taken = entry != nullptr && !Failed(UnlockDrive(*password, *entry, kind));
  return taken ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS SetHddPasswordFromControl(const ControlRecord& question, std::u16string_view password) {
  if (question.variable != var::kDriveSecurity) return EFI_UNSUPPORTED;
  return SetDrivePassword(*g_remembered_drive, password, KindOf(question)) ? EFI_SUCCESS
                                                                           : EFI_ACCESS_DENIED;
}

}  // namespace orvo
