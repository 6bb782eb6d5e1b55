// The setup driver's face towards boot-device selection and other drivers: the end of POST, POST
// messages, and dialogs.
#pragma once

#include <cstddef>

#include "platform/uefi/badging.h"
#include "platform/uefi/hii.h"

namespace orvo {

// In order of time, as far as kEnteringSetup.
enum class PostState : uint64_t {
  kLoaded,
  kTextScreen,
  kLogoScreen,
  kOptionsEnumerated,
  kEnteringSetup,
  kInSetup,  // Also while a security message of the boot path is shown.
  kBootMenu,
  kBooting,
};

enum class PostMessageMode : uint32_t { kAtCursor = 1 };

enum class TextAlignment : uint8_t { kCenter, kLeft, kRight };

// The buttons of a message box. The high four bits may hold the alignment of its text.
enum class BoxType : uint8_t { kNoButtons, kOk, kOkCancel, kYesNo, kCallerButtons, kProgress };

constexpr BoxType ButtonsOf(BoxType type) { return BoxType(static_cast<uint8_t>(type) & 0x0F); }
constexpr TextAlignment AlignmentOf(BoxType type) {
  return TextAlignment(static_cast<uint8_t>(type) >> 4);
}

// A message box answers with the number of a button, or with this when it could not be shown.
inline constexpr uint8_t kNoButtonChosen = 0xFF;

// The first button confirms. ESC counts as the second, whether or not there is one.
inline constexpr uint8_t kFirstButton = 0;
inline constexpr uint8_t kSecondButton = 1;

// The style word of a message box: its colours in the low byte, and one flag.
enum BoxStyle : uint32_t {
  kWhiteOnBlueBox = 0,
  kBlueOnGrayBox = 1,
  kWhiteOnGreenBox = 3,
  kWarningBox = 4,  // White on red, as the next.
  kCriticalBox = 5,
  kWhiteOnGrayBox = 6,
  kOtherWhiteOnGrayBox = 7,
  kBoxColorMask = 0xFF,
  kClearScreenFirst = 0x1000,
};

enum class ProgressOperation : uint8_t { kOpen = 1, kUpdate, kClose };

// A key that a dialog reports, or with a shift-state pattern, one that it looks out for.
struct DialogKey {
  uint16_t scan_code = 0;
  char16_t character = 0;
  uint32_t shift_state = 0;

  friend constexpr bool operator==(const DialogKey&, const DialogKey&) = default;
};
static_assert(sizeof(DialogKey) == 8);

enum class PopupItemState : uint8_t { kNormal, kDisabled, kHotKeyOnly, kHidden };

struct PopupMenuItem {
  // Two string ids are not texts.
  static constexpr EFI_STRING_ID kSeparator = 0;
  static constexpr EFI_STRING_ID kNotShown = 1;

  // Runs when the item is chosen, and keeps the menu open. It may change the caller's items.
  using Callback = void(EFIAPI*)(void* context, void* menu, uint16_t* index, void* value);

  EFI_STRING_ID text = kSeparator;
  uint16_t other = 0;
  DialogKey hot_key = {};
  uint32_t reserved = 0;
  Callback callback = nullptr;
  void* context = nullptr;
  PopupItemState state = PopupItemState::kNormal;
  std::array<uint8_t, 7> reserved_tail = {};
};
static_assert(sizeof(PopupMenuItem) == 40 && offsetof(PopupMenuItem, state) == 32);

// Any other value accepts every character.
enum class FieldInput : uint8_t { kAny, kDigits, kLetters, kLettersAndDigits, kValidated };

struct PopupFieldItem {
  EFI_STRING_ID prompt = 0;
  uint8_t max_length = 0;
  FieldInput input = FieldInput::kAny;
  uint8_t masked = 0;
  std::array<uint8_t, 3> reserved = {};
  char16_t* value = nullptr;  // In and out; room for `max_length` characters and a terminator.
};
static_assert(sizeof(PopupFieldItem) == 16);

// Not 0 to let the character into a field of FieldInput::kValidated.
using FieldValidator = uint8_t(EFIAPI*)(uint16_t field, char16_t character, const char16_t* text);

// The members that a dialog override has too.
using MessageBoxMember = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* text,
                                             BoxType type, uint8_t* button);
using InitProgressBarMember = EFI_STATUS(EFIAPI*)(size_t x, size_t y, size_t width, size_t height,
                                                  size_t steps);
using StepProgressBarMember = EFI_STATUS(EFIAPI*)();
using PostStateMember = PostState(EFIAPI*)();
using InfoBoxMember = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* text,
                                          size_t seconds, EFI_EVENT* timer);
using PopupMenuMember = EFI_STATUS(EFIAPI*)(EFI_HII_HANDLE strings, EFI_STRING_ID title,
                                            EFI_STRING_ID help, PopupMenuItem* items,
                                            uint16_t count, uint16_t* index);
using MessageBoxExMember = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* text,
                                               const char16_t* legend, uint32_t style, BoxType type,
                                               const EFI_STRING_ID* buttons, uint16_t button_count,
                                               const DialogKey* keys, uint16_t key_count,
                                               uint8_t* button, DialogKey* key);
using ProgressBoxMember = EFI_STATUS(EFIAPI*)(ProgressOperation operation, const char16_t* title,
                                              const char16_t* text, const char16_t* legend,
                                              size_t percent, void** box, DialogKey* key);
using SelectionPopupMember = EFI_STATUS(EFIAPI*)(EFI_HII_HANDLE strings, EFI_STRING_ID title,
                                                 PopupFieldItem* fields, uint16_t count,
                                                 FieldValidator validate);

// The table is writable: the graphical setup puts in members of its own while it runs. Whoever
// wants the dialog that suits the screen calls through it.
struct PostScreenProtocol {
  static constexpr EFI_GUID kGuid = Guid("8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF");

  // Prompts, then enters setup or boots. It returns only from a boot of the first option alone, or
  // from a nested call.
  EFI_STATUS(EFIAPI* HandlePostEnd)();
  EFI_STATUS(EFIAPI* DisplayPostMessage)(const char16_t* text);
  EFI_STATUS(EFIAPI* DisplayPostMessageEx)(const char16_t* text, PostMessageMode mode);
  // Draws on the logo screen.
  EFI_STATUS(EFIAPI* DrawPostText)
  (const char16_t* text, intptr_t x, intptr_t y, ImageAlignment alignment, Pixel foreground,
   Pixel background);
  MessageBoxMember DisplayMessageBox;
  // Leaves the logo for the text screen.
  EFI_STATUS(EFIAPI* SwitchToPostScreen)();
  EFI_STATUS(EFIAPI* SetCursorPosition)(size_t column, size_t row);
  EFI_STATUS(EFIAPI* GetCursorPosition)(size_t* column, size_t* row);
  InitProgressBarMember InitProgressBar;
  StepProgressBarMember StepProgressBar;
  PostStateMember GetPostState;
  InfoBoxMember DisplayInfoBox;
  EFI_STATUS(EFIAPI* SetPostMessageAttribute)(uint8_t attribute);
  PopupMenuMember DisplayPopupMenu;
  MessageBoxExMember DisplayMessageBoxEx;
  ProgressBoxMember DisplayProgressBox;
  EFI_STATUS(EFIAPI* GetPostMessageAttribute)(uint8_t* attribute);
  SelectionPopupMember DisplaySelectionPopup;
};
static_assert(sizeof(PostScreenProtocol) == 18 * sizeof(void*));

// For a driver that draws over the logo, so that the operating system is not told it is still up.
struct LogoInvalidationProtocol {
  static constexpr EFI_GUID kGuid = Guid("73905351-EB4D-4637-A83B-D1BF6C1C48EB");

  EFI_STATUS(EFIAPI* InvalidateBootLogo)();
};

}  // namespace orvo
