// A platform driver that publishes this shows the dialogs and password prompts of POST in place of
// the setup driver's text-mode ones.
#pragma once

#include <cstddef>

#include "platform/protocols/post_screen.h"
#include "platform/uefi/system_table.h"

namespace orvo {

// What the setup driver hands over before each call: a value, the address of a variable, or both.
enum class SharedData : size_t {
  kHiiHandle = 0,
  kLanguages = 3,  // An array of SharedLanguage, and the address of its count.
  kGraphicsOutput = 4,
  kPostState = 5,
  kLogoEnabled = 6,
  kFlags = 7,  // A SharedFlags.
  kSpareBootOption = 8,
  kSpareDriverOption = 9,
  kBootGraphicsTable = 12,
  kBootGraphicsTableKey = 13,
};

struct SharedFlags {
  std::array<uint8_t, 2> OverridesOwn = {};
  bool SetupForced = false;  // Setup is entered again whenever it is left, and launches nothing.
  bool OverrideKeepsPostState = false;  // The override sets it, and then answers GetPostState.
};
static_assert(sizeof(SharedFlags) == 4);

struct SharedLanguage {
  const char* code;
  const char16_t* code_text;
  const char16_t* display_name;
  EFI_STRING_ID display_name_id;
};

enum class PasswordKind : uint32_t { kUser, kAdministrator };

struct DialogOverrideProtocol {
  static constexpr EFI_GUID kGuid = Guid("113FD31A-BE8B-418B-B034-7EAFE5C60C99");

  MessageBoxMember DisplayMessageBox;
  InitProgressBarMember InitProgressBar;
  StepProgressBarMember StepProgressBar;
  PostStateMember GetPostState;
  InfoBoxMember DisplayInfoBox;
  PopupMenuMember DisplayPopupMenu;
  MessageBoxExMember DisplayMessageBoxEx;
  ProgressBoxMember DisplayProgressBox;
  SelectionPopupMember DisplaySelectionPopup;
  EFI_STATUS(EFIAPI* ReadPasswordInput)
  (char16_t* buffer, size_t length, size_t column, size_t row, size_t reserved);
  EFI_STATUS(EFIAPI* DrawPasswordBox)
  (EFI_STRING_ID prompt, size_t width, size_t* column, size_t* row);
  EFI_STATUS(EFIAPI* DrawPasswordMessage)
  (size_t width, EFI_STRING_ID message, size_t column, size_t row, bool blank_after);
  EFI_STATUS(EFIAPI* Initialize)(EFI_HANDLE image, EFI_SYSTEM_TABLE* system);
  void* other;
  EFI_STATUS(EFIAPI* ShareData)(SharedData what, size_t count, void* value, void* variable);
  // Answers the access level: 0 none, 1 user, 2 administrator.
  uint32_t(EFIAPI* CheckPassword)(PasswordKind kind, size_t* attempts, size_t reserved);
};
static_assert(offsetof(DialogOverrideProtocol, CheckPassword) == 15 * sizeof(void*));

}  // namespace orvo
