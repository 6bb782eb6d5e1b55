// The setup driver with the text-mode application in place of the graphical setup.
//
// Its hot keys and setup actions are logged as "text: ...", and so is what the engine tells it of
// its own forms (text_mode.forms). F7 runs HOOK_SETUP_PAGES_INIT.

#include "core/boot/enumeration.h"
#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/hooks/hooks.h"
#include "core/post/setup_pages.h"
#include "core/seams/graphical_setup.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_protocols.h"
#include "forms/actions/setup_actions.h"
#include "forms/forms_engine.h"
#include "forms/text_setup/application.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/protocol.h"
#include "resources/hook_table.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/forms/text_mode.forms.h"

namespace orvo::test {
namespace {

constexpr HotkeyEntry kHotkeys[] = {
    {SCAN_F1, [] { DebugPrint("text: hot key F1\n"); }},
    {SCAN_F2, [] { DiscardChanges(&kLoadPreviousPrompt); }},
    {SCAN_F7, [] { CallHook(HOOK_SETUP_PAGES_INIT); }},
    {SCAN_F10, [] { TextApplication()->AskToSaveAndExit(); }},
    {SCAN_ESC, [] { TextApplication()->AskToExit(); }},
};

EFI_STATUS EFIAPI RefuseConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                               const char16_t** progress, char16_t** /*results*/) {
  *progress = request;
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI RefuseRoute(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
                              const char16_t** progress) {
  *progress = configuration;
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI NoteCallback(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action,
                               EFI_QUESTION_ID question, uint8_t /*type*/, void* /*value*/,
                               EFI_BROWSER_ACTION_REQUEST* /*request*/) {
  if (action == EFI_BROWSER_ACTION_CHANGED) DebugPrint("text: told of question %d\n", question);
  return EFI_UNSUPPORTED;
}

const EFI_GUID& VendorOf(std::u16string_view variable) {
  return std::ranges::find(text_mode_forms::kVariables, variable,
                           [](const auto& entry) { return std::u16string_view(entry.name); })
      ->guid;
}

// Our forms have links of two kinds that the board's have none of. Their records go where the
// board's setup data holds its own.
void AddSpecialControls() {
  auto& specials = const_cast<SetupDataBlob&>(BuildTimeData()).special_controls;
  specials.push_back({.guid = VendorOf(u"TextTold"),
                      .flags = {.has_kind = 1},
                      .kind = SpecialKind::kNotifyDriver});
  specials.push_back({.guid = VendorOf(u"TextBuiltIn"), .flags = {.boots_firmware_file = 1}});
}

class TextSetup final : public GraphicalSetup {
 public:
  EFI_STATUS Start() { return published_access_.Install(&access_); }

  EFI_STATUS EnterGraphicalSetup() override {
    if (!std::exchange(specials_added_, true)) AddSpecialControls();
    EFI_HII_HANDLE forms = nullptr;
    Hii().database->NewPackageList(Hii().database, text_mode_forms::kPackageList,
                                   published_access_.handle(), &forms);
    Engine().InSetup = true;
    Engine().PostState = PostState::kInSetup;
    CompleteLoadOptions();
    EFI_STATUS status = OpenForms();
    FilterSetupPages();
    if (!Failed(status)) status = CreateTextApplication(kHotkeys);
    RunTextApplication();
    ReleaseEngineResources(status);
    Engine().InSetup = false;
    DebugPrint("text: ended after %r, %a\n", status, TextApplication() ? "kept" : "released");
    return status;
  }

  bool RunSetupAction(SetupAction action) override {
    DebugPrint("text: action %d\n", static_cast<uint8_t>(action));
    return true;
  }

 private:
  EFI_HII_CONFIG_ACCESS_PROTOCOL access_{RefuseConfig, RefuseRoute, NoteCallback};
  PublishedProtocol published_access_;
  bool specials_added_ = false;
};

ModuleState<TextSetup> g_setup;

}  // namespace
}  // namespace orvo::test

namespace orvo {

EFI_STATUS ImageMain() {
  BindHookTable(HookTable());
  ConnectFormsEngine();
  Seam<GraphicalSetup>::Connect(*test::g_setup);
  const EFI_STATUS status = test::g_setup->Start();
  return Failed(status) ? status : SetupEngineEntry();
}

}  // namespace orvo
