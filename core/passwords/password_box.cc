#include "core/passwords/password_box.h"

#include "core/hooks/hooks.h"
#include "core/input/key_reader.h"
#include "core/logo/graphics_screen.h"
#include "core/post/dialog_override.h"
#include "core/post/post_keys.h"
#include "core/strings/characters.h"
#include "core/strings/glyphs.h"
#include "core/text_screen/text_drawing.h"
#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

constexpr uint8_t kBoxAttribute = EFI_WHITE | Background(EFI_BLUE);
constexpr uint8_t kFieldAttribute = EFI_BLUE | Background(EFI_LIGHTGRAY);

constexpr size_t kFieldPadding = 4;
constexpr size_t kPromptPadding = 6;
// The field, a row above and below it, and the bottom of the frame.
constexpr size_t kRowsBelowPrompt = 4;

void TakeTextScreen() {
  SetScreenMode(ScreenMode::kText);
  const std::optional<TextGeometry> console = ConsoleGeometry();
  if (!console) SetScreenGeometry(kFallbackTextGeometry);
  if (console && console != ScreenGeometry()) ResetTextConsole();
  BlankScreen();
  ClearTextScreen();
}

void ShowCursor(bool visible) {
  if (auto* console = System().ConOut) console->EnableCursor(console, visible);
}

void DrawField(size_t typed, size_t max_length, FieldPlace place) {
  WriteTextAt(place.column, place.row,
              std::u16string(typed, u'*') + std::u16string(max_length - typed, u' '),
              kFieldAttribute);
  FlushTextRows(place.row, place.row);
  PlaceConsoleCursor(place.column + std::min(typed, LessBy(max_length, 1)), place.row);
}

// The status with which the key ends the input, if it does.
std::optional<EFI_STATUS> TakeKey(const KeyData& key, TypedPassword& password, size_t max_length) {
  if (key.scan_code == SCAN_ESC && key.character == 0) {
    password.Clear();
    return EFI_ABORTED;
  }
  if (key.character == u'\r') return EFI_SUCCESS;
  if (key.character == u'\b') {
    password.RemoveLast();
  } else if (IsPrintable(key.character)) {
    if (password.size() < max_length) password.Append(key.character);
  } else if (key.character == 0 && key.scan_code == SCAN_NULL) {
    CallHook(HOOK_KEY_REJECTED);
  }
  return std::nullopt;
}

EFI_STATUS ReadThroughOverride(DialogOverrideProtocol& other, TypedPassword& password,
                               size_t max_length, FieldPlace place) {
  std::array<char16_t, kLongestTypedPassword + 1> text = {};
  const EFI_STATUS status =
      other.ReadPasswordInput(text.data(), max_length, place.column, place.row, 0);
  for (size_t i = 0; i < max_length && text[i] != 0; ++i) password.Append(text[i]);
  WipeBytes(WritableBytesOf(text));
  return status;
}

}  // namespace

FieldPlace DrawPasswordBox(EFI_STRING_ID prompt, size_t width) {
  if (DialogOverrideProtocol* other = LocateDialogOverride()) {
    FieldPlace place;
    other->DrawPasswordBox(prompt, width, &place.column, &place.row);
    return place;
  }
  TakeTextScreen();
  const auto [columns, rows] = ScreenGeometry();
  const std::u16string text = TextOf(OwnPackage(), prompt);
  const size_t wanted = std::max(width + kFieldPadding, TextCells(text) + kPromptPadding);
  const size_t box_width = std::min(wanted, std::max(LessBy(columns, 2), kFieldPadding));
  const size_t prompt_rows = (wanted + box_width - 1) / box_width;

  const TextArea box{LessBy(columns, box_width + 2) / 2, LessBy(rows, 1 + kRowsBelowPrompt) / 2,
                     box_width, prompt_rows + kRowsBelowPrompt};
  DrawBox(box, kBoxAttribute, {.frame = true});
  WriteTextBlock({box.column + 2, box.row, box.width - 3, prompt_rows}, text, kKeepAttribute);
  FlushTextRows(box.row, box.row + box.height - 1);
  return {box.column + 2, box.row + prompt_rows + 1};
}

EFI_STATUS ReadPasswordInput(TypedPassword& password, size_t max_length, FieldPlace place) {
  password.Clear();
  max_length = std::min(max_length, password.capacity());
  if (DialogOverrideProtocol* other = LocateDialogOverride()) {
    return ReadThroughOverride(*other, password, max_length, place);
  }
  std::optional<EFI_STATUS> result;
  while (!result) {
    DrawField(password.size(), max_length, place);
    ShowCursor(true);
    result = TakeKey(WaitForKey(), password, max_length);
  }
  ShowCursor(false);
  ResetConsoleInput();
  return *result;
}

void DrawPasswordMessage(size_t width, Text message, FieldPlace place, AfterMessage after) {
  const bool wait = after == AfterMessage::kWaitAndBlank;
  if (DialogOverrideProtocol* other = LocateDialogOverride()) {
    other->DrawPasswordMessage(width, StringId(message), place.column, place.row, wait);
    return;
  }
  const std::u16string text = TextOf(message);
  const TextArea line{place.column, place.row, std::max(width, TextCells(text)), 1};
  FillTextArea(line, kBoxAttribute);
  WriteTextAt(line.column, line.row, text, kKeepAttribute);
  FlushTextRows(line.row, line.row);
  if (!wait) return;

  while (WaitForConsoleKey().UnicodeChar != u'\r') continue;
  FillTextArea(line, kBoxAttribute);
  FlushTextRows(line.row, line.row);
}

PromptScope::PromptScope() {
  HookCheckPostKeys();
  ResetConsoleInput();
  cells_ = SaveTextScreen();
  geometry_ = ScreenGeometry();
}

PromptScope::~PromptScope() {
  if (cells_ && geometry_ == ScreenGeometry()) ActiveScreenCells() = *cells_;
}

}  // namespace orvo
