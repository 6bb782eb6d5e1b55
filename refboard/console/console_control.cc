#include "refboard/console/console_control.h"

#include <string>

#include "platform/protocols/console_control.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/console.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/protocol.h"
#include "refboard/replacement.h"

namespace orvo::refboard {
namespace {

using ReadKeyFunction = decltype(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::ReadKeyStroke);

struct Console {
  ScreenMode mode = ScreenMode::kText;
  std::u16string lock_password;  // Empty unless the input is locked.
  std::u16string attempt;
  Replacement<ReadKeyFunction> read_key;
  ConsoleControlProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<Console> g_console;

bool HasGraphics() { return LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() != nullptr; }

void TakeLockedKey(char16_t character) {
  Console& console = *g_console;
  if (character != u'\r') {
    if (console.attempt.size() <= console.lock_password.size()) console.attempt += character;
    return;
  }
  if (console.attempt == console.lock_password) {
    console.lock_password.clear();
    console.read_key.Undo();
    DebugPrint("console: input unlocked\n");
  }
  console.attempt.clear();
}

EFI_STATUS EFIAPI ReadKeyWhileLocked(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input, EFI_INPUT_KEY*) {
  EFI_INPUT_KEY key = {};
  if (!Failed(g_console->read_key.original()(input, &key)) && key.UnicodeChar != 0) {
    TakeLockedKey(key.UnicodeChar);
  }
  return EFI_NOT_READY;
}

EFI_STATUS EFIAPI GetMode(ConsoleControlProtocol*, ScreenMode* mode, bool* has_graphics,
                          bool* input_locked) {
  if (mode == nullptr) return EFI_INVALID_PARAMETER;
  *mode = g_console->mode;
  if (has_graphics != nullptr) *has_graphics = HasGraphics();
  if (input_locked != nullptr) *input_locked = !g_console->lock_password.empty();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(ConsoleControlProtocol*, ScreenMode mode) {
  if (mode != ScreenMode::kText && mode != ScreenMode::kGraphics) return EFI_INVALID_PARAMETER;
  if (mode == g_console->mode) return EFI_SUCCESS;
  if (mode == ScreenMode::kGraphics) {
    if (!HasGraphics()) return EFI_UNSUPPORTED;
    System().ConOut->EnableCursor(System().ConOut, false);
  }
  g_console->mode = mode;
  DebugPrint("console: %a mode\n", mode == ScreenMode::kText ? "text" : "graphics");
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LockStdIn(ConsoleControlProtocol*, const char16_t* password) {
  if (password == nullptr || *password == 0) return EFI_INVALID_PARAMETER;
  Console& console = *g_console;
  if (console.lock_password.empty()) {
    const EFI_STATUS status =
        console.read_key.Replace(System().ConIn->ReadKeyStroke, ReadKeyWhileLocked);
    if (Failed(status)) return status;
  }
  console.lock_password = password;
  console.attempt.clear();
  DebugPrint("console: input locked\n");
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartConsoleControl() {
  g_console->protocol = {GetMode, SetMode, LockStdIn};
  return g_console->published.Install(&g_console->protocol);
}

}  // namespace orvo::refboard
