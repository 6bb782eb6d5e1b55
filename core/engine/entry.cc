#include "core/engine/entry.h"

#include "core/engine/console_watch.h"
#include "core/engine/engine_state.h"
#include "core/engine/os_indications.h"
#include "core/hooks/hooks.h"
#include "core/post/post_screen_service.h"
#include "core/seams/forms_engine.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/glyphs.h"
#include "core/strings/hii_protocols.h"
#include "core/strings/hii_strings.h"
#include "core/strings/version_strings.h"
#include "core/text_screen/post_messages.h"
#include "core/text_screen/text_screen.h"
#include "core/variables/variable_cache.h"
#include "platform/uefi/console.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

EFI_STATUS LoadSetupData() {
  const EFI_STATUS status = LoadSetupDataBlob(ImageHandle());
  if (Failed(status)) return ReleaseEngineResources(status);
  BindSetupDataBlob();
  Tables().screen_strings = {StringId(Text::kSetupTitle), StringId(Text::kVersionLine),
                             StringId(Text::kFooter)};
  return LoadVariableCache();
}

EFI_STATUS PublishProtocols() {
  EFI_HANDLE handle = nullptr;
  const EFI_STATUS status = InstallPostScreenProtocols(handle);
  if (!Failed(status)) Forms().InstallFormBrowser(handle);
  return status;
}

}  // namespace

void RegisterOwnStrings() {
  const auto* list = HandleProtocol<EFI_HII_PACKAGE_LIST_HEADER>(ImageHandle());
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (list == nullptr || database == nullptr) return;
  // Filled in now, the version lines cost the end of POST no writes.
  const PageBlock formatted =
      WithVersionStrings({reinterpret_cast<const uint8_t*>(list), list->PackageLength});
  const void* registered = formatted ? formatted.bytes().data() : static_cast<const void*>(list);
  EFI_HII_HANDLE handle = nullptr;
  if (!Failed(database->NewPackageList(database, registered, nullptr, &handle))) {
    Engine().OwnHiiHandle = handle;
    if (formatted) NoteVersionStringsRegistered(handle);
  }
}

EFI_STATUS SetupEngineEntry() {
  RegisterOwnStrings();
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  AllocTextScreenBuffers();
  if (const EFI_STATUS status = LoadSetupData(); Failed(status)) return status;
  CallHook(HOOK_ENGINE_INIT, InitEngineDefaults);
  Engine().PostState = PostState::kLoaded;
  if (const EFI_STATUS status = PublishProtocols(); Failed(status)) return status;
  return WatchConsoleProtocols();
}

EFI_STATUS ReleaseEngineResources(EFI_STATUS status) {
  Forms().StopFormActivity();
  Forms().RunAllControlCallbacks(EFI_BROWSER_ACTION_FORM_CLOSE);
  FreeVariableCache();
  Forms().FreeParsedForms();
  FreeGlyphWidths();
  if (auto* console = System().ConOut) console->Reset(console, false);
  ClearConsole();
  return status;
}

void InitEngineDefaults() {
  ResetPostMessageArea();
  ApplyOsIndications();
}

}  // namespace orvo
