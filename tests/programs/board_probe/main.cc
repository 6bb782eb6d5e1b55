// Uses the reference board's own services, in the way that its argument names.
#include "platform/protocols/console_control.h"
#include "platform/protocols/key_code.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/global_variables.h"
#include "tests/programs/common/arguments.h"

namespace orvo {
namespace {

void WaitFor(EFI_EVENT event) {
  size_t index = 0;
  Boot().WaitForEvent(1, &event, &index);
}

// Logs each key and shows its character, until ESC.
EFI_STATUS EchoKeys() {
  auto* keyboard = HandleProtocol<KeyCodeProtocol>(System().ConsoleInHandle);
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = System().ConOut;
  console->ClearScreen(console);
  console->SetAttribute(console, EFI_WHITE | Background(EFI_BLUE));
  console->OutputString(console, u"┌─ Type: ");
  for (KeyData key; key.scan_code != SCAN_ESC;) {
    WaitFor(keyboard->WaitForKey);
    if (Failed(keyboard->ReadKey(keyboard, &key))) continue;
    DebugPrint("key %x %x %x\n", key.scan_code, key.character, key.shift_state);
    console->OutputString(console, std::array{key.character, u'\0'}.data());
  }
  return EFI_SUCCESS;
}

// Logs the first key that gets past the lock.
EFI_STATUS ReadPastLock() {
  auto* control = LocateProtocol<ConsoleControlProtocol>();
  const EFI_STATUS status = control->LockStdIn(control, u"ab");
  if (Failed(status)) return status;
  EFI_INPUT_KEY key = {};
  while (Failed(System().ConIn->ReadKeyStroke(System().ConIn, &key))) {
    WaitFor(System().ConIn->WaitForKey);
  }
  DebugPrint("read %c\n", key.UnicodeChar);
  return EFI_SUCCESS;
}

// Logs the language, then chooses one that the platform does not have.
EFI_STATUS ChangeLanguage() {
  const Buffer language = ReadVariableAlloc(kPlatformLang);
  DebugPrint("language %a\n", reinterpret_cast<const char*>(language.data()));
  return WriteVariable(kPlatformLang, kStoredRuntime, BytesOf("ja-JP"));
}

EFI_STATUS ListFileSystems() {
  const auto* to_text = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  for (const EFI_HANDLE handle : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const auto* path = HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle);
    const PoolPtr<char16_t> text(to_text->ConvertDevicePathToText(path, false, false));
    DebugPrint("%s\n", text.get());
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ImageMain() {
  const std::u16string task = test::ProgramArguments();
  if (task == u"keys") return EchoKeys();
  if (task == u"lock") return ReadPastLock();
  if (task == u"language") return ChangeLanguage();
  if (task == u"file-systems") return ListFileSystems();
  if (task == u"reset") Runtime().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  if (task == u"halt") Halt("as asked");
  if (task == u"crash") __builtin_trap();
  return EFI_INVALID_PARAMETER;
}

}  // namespace orvo
