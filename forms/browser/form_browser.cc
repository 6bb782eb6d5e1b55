#include "forms/browser/form_browser.h"

#include <deque>

#include "core/engine/engine_state.h"
#include "core/post/sign_on.h"
#include "core/seams/graphical_setup.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/version_strings.h"
#include "core/variables/variable_cache.h"
#include "forms/browser/browser_data.h"
#include "forms/callbacks/driver_call.h"
#include "forms/dynamic/dynamic_formsets.h"
#include "forms/dynamic/notify_queue.h"
#include "forms/parse/formset_list.h"
#include "forms/seams/text_front_end.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/console.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

using Self = EFI_FORM_BROWSER2_PROTOCOL;

EFI_STATUS RefuseToNest() {
  if (const auto* screen = LocateProtocol<PostScreenProtocol>()) {
    screen->DisplayMessageBox(u"SendForm Unsupported",
                              u"SendForm Not suppored Nestedly or from Valid Setup Context!",
                              BoxType::kOk, nullptr);
  }
  return EFI_UNSUPPORTED;
}

EFI_STATUS RunSetupOnSelection() {
  if (Caches().edited.empty()) {
    FreeVariableSnapshot();
    LoadVariableCache();
  }
  // The setup waits for keys, which only the lowest level may.
  const ScopedTpl application(TPL_APPLICATION);
  SetVersionStrings();
  if (auto* keyboard = System().ConIn) keyboard->Reset(keyboard, false);
  Engine().PostKeyTimer.Close();

  const bool requested = Engine().EnterSetupRequested;
  const EFI_STATUS status = Gui().EnterGraphicalSetup();
  Engine().EnterSetupRequested = requested;
  return status;
}

EFI_STATUS ShowForms(std::span<const EFI_HII_HANDLE> handles, const EFI_GUID* formset,
                     bool caller_resets) {
  if (Engine().PostState == PostState::kLoaded) {
    DrawSignOnScreen();
    SetupPostGraphics();
  }
  SendFormSelection selection;
  if (formset != nullptr) selection.formset = *formset;
  selection.caller_resets = caller_resets;
  for (const EFI_HII_HANDLE handle : handles) {
    if (ExportFormPackage(handle)) selection.handles.push_back(handle);
  }
  if (selection.handles.empty()) return EFI_NOT_FOUND;

  Selection() = std::move(selection);
  const EFI_STATUS status = RunSetupOnSelection();
  Selection().reset();
  return status;
}

const PageRecord* FirstPageOf(EFI_HII_HANDLE handle) {
  for (const PageRecord& page : Tables().pages) {
    if (page.hii_handle == handle) return &page;
  }
  return nullptr;
}

EFI_STATUS ShowFormsetOnRequest(EFI_HII_HANDLE handle) {
  const PageRecord* first = FirstPageOf(handle);
  if (first == nullptr) return EFI_NOT_FOUND;
  const DriverCallPause pause;
  return Gui().ShowNestedForms(first->number);
}

// A driver shows forms of its own from inside one of its calls, a file chooser for one: in the
// setup that runs, until the user leaves them. Its package notifications may still wait.
EFI_STATUS ShowNestedForms(std::span<const EFI_HII_HANDLE> handles) {
  for (const EFI_HII_HANDLE handle : handles) {
    if (!ParseFormsetOnRequest(handle)) continue;
    const EFI_STATUS status = ShowFormsetOnRequest(handle);
    EndFormsetOnRequest(handle);
    if (status != EFI_NOT_FOUND) return status;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI SendForm(Self*, const EFI_HII_HANDLE* handles, size_t count,
                           const EFI_GUID* formset, EFI_FORM_ID, const void*,
                           EFI_BROWSER_ACTION_REQUEST* request) {
  const EngineState& engine = Engine();
  if (TextMode().Exists() || (Selection() && !engine.InSetup)) return RefuseToNest();
  if (handles == nullptr || count == 0) return EFI_INVALID_PARAMETER;
  if (engine.InSetup) {
    const EFI_STATUS status = ShowNestedForms({handles, count});
    if (status == EFI_UNSUPPORTED) return RefuseToNest();
    if (request != nullptr) *request = EFI_BROWSER_ACTION_REQUEST_NONE;
    return status;
  }

  const EFI_STATUS status = ShowForms({handles, count}, formset, request != nullptr);
  RemoveNotifyNodes();
  FreeVariableSnapshot();
  // The setup left the reset that it would have made to the caller, as the standard has it.
  if (request != nullptr) {
    *request = std::exchange(Engine().DefaultsLoadedFlag, false) ? EFI_BROWSER_ACTION_REQUEST_RESET
                                                                 : EFI_BROWSER_ACTION_REQUEST_NONE;
  }
  return status;
}

EFI_STATUS EFIAPI BrowserCallbackMember(Self*, size_t* size, char16_t* results, bool retrieve,
                                        const EFI_GUID* vendor, const char16_t* name) {
  return BrowserCallback(size, results, retrieve, vendor, name);
}

constexpr Self kOurMembers{SendForm, BrowserCallbackMember};

// A browser that was there before this driver. Drivers keep the pointer that they found at their
// start, so its members lead here until they are given back.
class TakenOverBrowser {
 public:
  explicit TakenOverBrowser(Self& interface) : interface_(&interface), own_(interface) {
    interface = kOurMembers;
  }
  TakenOverBrowser(const TakenOverBrowser&) = delete;
  TakenOverBrowser& operator=(const TakenOverBrowser&) = delete;
  ~TakenOverBrowser() { *interface_ = own_; }

 private:
  Self* interface_;
  Self own_;
};

struct Browser {
  Self protocol = kOurMembers;
  PublishedProtocol published;
  std::deque<TakenOverBrowser> taken_over;
};

ModuleState<Browser> g_browser;

}  // namespace

EFI_STATUS InstallFormBrowser(EFI_HANDLE handle) {
  Browser& browser = *g_browser;
  if (browser.published || !browser.taken_over.empty()) return EFI_SUCCESS;
  for (const EFI_HANDLE owner : HandlesWith<Self>()) {
    if (Self* interface = HandleProtocol<Self>(owner)) browser.taken_over.emplace_back(*interface);
  }
  if (!browser.taken_over.empty()) return EFI_SUCCESS;
  return browser.published.Install(&browser.protocol, handle);
}

}  // namespace orvo
