#include "setup_app/update/method_page.h"

#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/internet/internet_update.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/update/update_page.h"
#include "setup_app/update/wizard_looks.h"

namespace orvo {
namespace {

using enum LayoutType;

// Each is also the name of its button.
enum class Method { kNone, kStorage, kInternet };

enum class Node { kPanel };

SessionState<Method> g_update_method_choice;

void OnUpdateMethodNext() {
  if (*g_update_method_choice == Method::kStorage) ShowFlashDrives();
  if (*g_update_method_choice == Method::kInternet) StartInternetUpdate();
}

// The first press selects the method, and the second confirms it.
void PressMethod(PageNode& button, Method method) {
  if (std::exchange(*g_update_method_choice, method) == method) return OnUpdateMethodNext();
  for (const Method each : {Method::kStorage, Method::kInternet}) {
    ApplyPropertyTable(NodeOf(RootOf(button), each), look::ChoiceMark(each == method));
  }
}

void OnStorageMethodButton(PageNode& button) { PressMethod(button, Method::kStorage); }
void OnInternetMethodChosen(PageNode& button) { PressMethod(button, Method::kInternet); }

constexpr PageDescriptor kMethodPage[] = {
    {{}, {}, kDialog, {look::kWholeScreen}},
    {{}, {}, kPage, {look::kWizardShade}},
    {{}, {}, kImagePanel, {look::kWizardBand}},
    {{}, {}, kImagePanel, {look::kWizardEdge}},
    {Node::kPanel, {}, kPage, {look::kWizardPanel}},
    {{}, Node::kPanel, kStaticText, {look::kWizardTitle}, {.text = Text::kUpdateMethodTitle}},
    {{}, Node::kPanel, kStaticText, {look::kWizardText}, {.text = Text::kUpdateMethodText}},
    {{}, Node::kPanel, kImagePanel, {look::kWizardRule}},
    {Method::kStorage,
     Node::kPanel,
     kButton,
     {look::kWizardChoice, Box{0, 116, 248, 132}, property::kButtonWidth(248),
      property::kIcon.normal(Image::kViaStorage)},
     {.text = Text::kUpdateViaStorage, .on_activate = OnStorageMethodButton}},
    {Method::kInternet,
     Node::kPanel,
     kButton,
     {look::kWizardChoice, Box{264, 116, 248, 132}, property::kButtonWidth(248),
      property::kIcon.normal(Image::kViaInternet)},
     {.text = Text::kUpdateViaInternet, .on_activate = OnInternetMethodChosen}},
    {{},
     Node::kPanel,
     kButton,
     {look::kWizardLastButton},
     {.text = Text::kNext, .on_activate = OnUpdateMethodNext}},
};

Ref<PageNode> BuildUpdateMethodPage() { return BuildPage(kMethodPage); }

}  // namespace

void OpenUpdateMethodPage() {
  *g_update_method_choice = Method::kNone;
  ShowDialog(BuildUpdateMethodPage());
}

}  // namespace orvo
