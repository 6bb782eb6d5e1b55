// The setup driver with the text-mode application in place of the graphical setup.
//
// Its hot keys and setup actions are logged as "text: ...". F7 runs HOOK_SETUP_PAGES_INIT.

#include "core/boot/enumeration.h"
#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/hooks/hooks.h"
#include "core/post/setup_pages.h"
#include "core/seams/graphical_setup.h"
#include "core/strings/hii_protocols.h"
#include "forms/actions/setup_actions.h"
#include "forms/forms_engine.h"
#include "forms/text_setup/application.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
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

class TextSetup final : public GraphicalSetup {
 public:
  EFI_STATUS EnterGraphicalSetup() override {
    EFI_HII_HANDLE forms = nullptr;
    Hii().database->NewPackageList(Hii().database, text_mode_forms::kPackageList, nullptr, &forms);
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
};

ModuleState<TextSetup> g_setup;

}  // namespace
}  // namespace orvo::test

namespace orvo {

EFI_STATUS ImageMain() {
  BindHookTable(HookTable());
  ConnectFormsEngine();
  Seam<GraphicalSetup>::Connect(*test::g_setup);
  return SetupEngineEntry();
}

}  // namespace orvo
