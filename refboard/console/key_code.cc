#include "refboard/console/key_code.h"

#include <utility>

#include "platform/protocols/key_code.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

struct Keyboard {
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input = nullptr;
  char16_t typed = 0;
  bool traced = false;
  bool was_last_key = false;
  KeyCodeProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<Keyboard> g_keyboard;

EFI_STATUS EFIAPI Reset(KeyCodeProtocol*, bool extended) {
  return g_keyboard->input->Reset(g_keyboard->input, extended);
}

// The console does not tell where a key lies, so the position stays 0.
EFI_STATUS EFIAPI ReadKey(KeyCodeProtocol*, KeyData* key) {
  if (key == nullptr) return EFI_INVALID_PARAMETER;
  if (g_keyboard->typed != 0) {
    *key = {.character = std::exchange(g_keyboard->typed, 0)};
    return EFI_SUCCESS;
  }
  if (std::exchange(g_keyboard->was_last_key, false)) return EFI_NOT_READY;
  EFI_KEY_DATA stroke = {};
  const EFI_STATUS status = g_keyboard->input->ReadKeyStrokeEx(g_keyboard->input, &stroke);
  if (Failed(status)) return status;

  *key = {.scan_code = stroke.Key.ScanCode,
          .character = stroke.Key.UnicodeChar,
          .shift_state = stroke.KeyShiftState,
          .toggle_state = stroke.KeyToggleState};
  WipeBytes(WritableBytesOf(stroke));
  if (g_keyboard->traced && !key->IsPartial()) {
    // Whoever follows the trace sends the next key at once. A reader that now drops what was typed
    // ahead must not find that one.
    g_keyboard->was_last_key = Failed(Boot().CheckEvent(g_keyboard->input->WaitForKeyEx));
    DebugPrint("keyboard: key taken\n");
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartKeyCode() {
  Keyboard& keyboard = *g_keyboard;
  const EFI_HANDLE console = System().ConsoleInHandle;
  if (const EFI_STATUS status = HandleProtocol(console, keyboard.input); Failed(status)) {
    return status;
  }
  keyboard.traced = SwitchIsOn("trace-keys");
  keyboard.protocol = {Reset, ReadKey, keyboard.input->WaitForKeyEx};
  return keyboard.published.Install(&keyboard.protocol, console);
}

void TypeCharacter(char16_t character) { g_keyboard->typed = character; }

}  // namespace orvo::refboard
