// Uses the reference board's own services, in the way that its argument names.
#include "core/strings/config_hex.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/key_code.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/hii.h"
#include "refboard/forms/board.forms.h"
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
  // Set after the clearing, so the colours apply to the text written from here on and not to the
  // cleared screen.
  console->SetAttribute(console, EFI_WHITE | Background(EFI_BLUE));
  console->OutputString(console, u"┌─ Type: ");
  // The condition is tested after the echo, so ESC is itself logged before the loop ends.
  for (KeyData key; key.scan_code != SCAN_ESC;) {
    WaitFor(keyboard->WaitForKey);
    if (Failed(keyboard->ReadKey(keyboard, &key))) continue;
    DebugPrint("key %x %x %x\n", key.scan_code, key.character, key.shift_state);
    // OutputString takes a terminated string, so the character gets a zero behind it.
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
  // Tries to read first and waits only when there is no key. A wake-up that brings none leads back
  // to the wait.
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
  // The status of the write is returned, so the program's result shows whether the platform took
  // the language.
  return WriteVariable(kPlatformLang, kStoredRuntime, BytesOf("ja-JP"));
}

EFI_STATUS ListFileSystems() {
  const auto* to_text = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  for (const EFI_HANDLE handle : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const auto* path = HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle);
    // The converted text comes from the pool and is the caller's to free, hence the owning
    // pointer. The two false arguments ask for the full path, not the short display form or
    // shortcuts.
    const PoolPtr<char16_t> text(to_text->ConvertDevicePathToText(path, false, false));
    DebugPrint("%s\n", text.get());
  }
  return EFI_SUCCESS;
}

// Asks the platform's routing for one block of a varstore. The request keeps the order that UEFI
// lays down: GUID, name, path, then the block, which must bring its own leading ampersand. The
// path is that of the driver behind the forms, and by it the routing finds who answers.
void ShowVarstore(EFI_HANDLE driver, size_t index, std::u16string_view block) {
  const auto& store = refboard::board_forms::kVariables[index];
  std::u16string request = u"GUID=" + BufferToConfigHex(BytesOf(store.guid));
  request += u"&NAME=" + UnicodeToConfigHex(store.name);
  request += u"&PATH=" + BufferToConfigHex(DevicePathView::OfHandle(driver)->bytes());
  request += block;

  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  const EFI_STATUS status = routing->ExtractConfig(routing, request.c_str(), &progress, &results);
  DebugPrint("%s %r %s\n", store.name, status, PoolPtr<char16_t>(results).get());
}

// The database adds a package of its own, the driver's device path.
bool ExportsBoardPackages(EFI_HII_DATABASE_PROTOCOL* database, EFI_HII_HANDLE handle) {
  const ByteView published = refboard::board_forms::kPackageList;
  // Cuts off the list header of 20 bytes and the end package of 4, since the exported list has
  // another length and one more package before its end. Of a list of 1000 bytes, 976 are looked
  // for.
  const ByteView packages = published.first(published.size() - sizeof(EFI_HII_PACKAGE_HEADER))
                                .subspan(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  // Twice the size leaves room for the added package. A list that still does not fit is not
  // exported, and the zeros here do not match.
  std::vector<uint8_t> list(2 * published.size());
  size_t size = list.size();
  database->ExportPackageLists(database, handle, &size, list.data());
  return std::search(list.begin(), list.end(), packages.begin(), packages.end()) != list.end();
}

// Logs what the platform's HII services make of the board's forms.
EFI_STATUS InspectForms() {
  namespace forms = refboard::board_forms;
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  std::array<EFI_HII_HANDLE, 64> handles = {};
  size_t size = sizeof(handles);
  database->ListPackageLists(database, EFI_HII_PACKAGE_FORMS, nullptr, &size, handles.data());
  // The size goes in as the room in bytes and comes back as the bytes used, so 24 bytes are 3
  // handles of 8 bytes.
  for (const EFI_HII_HANDLE handle : std::span(handles).first(size / sizeof(EFI_HII_HANDLE))) {
    // A handle does not tell whose forms it stands for, so the board's list is recognised by its
    // content.
    if (!ExportsBoardPackages(database, handle)) continue;

    auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
    std::array<char16_t, 80> text = {};
    size_t text_size = sizeof(text);
    strings->GetString(strings, "en-US", handle, forms::text::kOnboardDevices, text.data(),
                       &text_size, nullptr);
    DebugPrint("%s\n", text.data());

    EFI_HANDLE driver = nullptr;
    // Gives the driver that published the list, whose device path each request below needs.
    database->GetPackageListHandle(database, handle, &driver);
    ShowVarstore(driver, forms::variable::kSetupMode, u"&OFFSET=0&WIDTH=1");
    ShowVarstore(driver, forms::variable::kKeyStores, u"&OFFSET=0&WIDTH=6");
    ShowVarstore(driver, forms::variable::kPromptTimeout, u"&OFFSET=0&WIDTH=2");
    return EFI_SUCCESS;
  }
  // Reached when none of the listed handles holds the board's packages.
  return EFI_NOT_FOUND;
}

}  // namespace

// Each argument picks one task, whose status becomes the program's result. A reset does not
// return, and a name that matches no task ends in EFI_INVALID_PARAMETER instead of passing for a
// success.
EFI_STATUS ImageMain() {
  const std::u16string task = test::ProgramArguments();
  if (task == u"keys") return EchoKeys();
  if (task == u"lock") return ReadPastLock();
  if (task == u"language") return ChangeLanguage();
  if (task == u"file-systems") return ListFileSystems();
  if (task == u"forms") return InspectForms();
  if (task == u"reset") Runtime().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  if (task == u"halt") Halt("as asked");
  if (task == u"crash") __builtin_trap();
  return EFI_INVALID_PARAMETER;
}

}  // namespace orvo
