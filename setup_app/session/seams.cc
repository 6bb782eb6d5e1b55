#include "setup_app/session/seams.h"

#include "core/seams/graphical_setup.h"
#include "forms/dynamic/dynamic_formsets.h"
#include "forms/questions/templates.h"
#include "setup_app/advanced/nested_forms.h"
#include "setup_app/advanced/read_ahead.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/dialogs/action_table.h"
#include "setup_app/dialogs/common_dialog.h"
#include "setup_app/dialogs/edit_box.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/embedded/embedded_window.h"
#include "setup_app/profiles/profile_page.h"
#include "setup_app/rows/row_refresh.h"
#include "setup_app/session/session.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/widgets/toggle_switch.h"

namespace orvo {
namespace {

class Setup final : public GraphicalSetup {
  EFI_STATUS EnterGraphicalSetup() override { return orvo::EnterGraphicalSetup(); }
  void BeforeSetupEntry() override { orvo::BeforeSetupEntry(); }
  bool RunSetupAction(SetupAction action) override { return orvo::RunSetupAction(action); }
  EFI_STATUS ShowNestedForms(PageNumber first) override { return orvo::ShowNestedForms(first); }
};

class FormsFrontEnd final : public GraphicalFrontEnd {
  std::optional<PageNumber> ShownPageNumber() override { return orvo::ShownPageNumber(); }
  PageNumber AdoptionPageNumber() override { return orvo::AdoptionPageNumber(); }
  void HideTab(const PageRecord& page) override { orvo::HideTab(page); }
  void RebindFormNodes() override { orvo::RebindFormNodes(); }
  // A new page needs no BuildAdvancedFormPage: it gets its tab when it is first opened.
  void SwitchAdvancedTab(PageNumber page) override { orvo::SwitchAdvancedTab(page); }
  void OnControlRefreshed(const ControlRecord& /*control*/) override { RefreshAfterChange(); }
  // A driver that showed its forms through SendForm leaves them so, and not the setup.
  void OpenSaveExitDialog() override {
    if (!EndNestedForms()) orvo::OpenSaveExitDialog();
  }
  void OpenExitNoSaveDialog() override {
    if (!EndNestedForms()) orvo::OpenExitNoSaveDialog();
  }
  void OpenResetNoSaveDialog() override {
    if (!EndNestedForms()) orvo::OpenResetNoSaveDialog();
  }
  void GoBackOrExit() override { orvo::GoBackOrExit(); }
};

// The edit fields announce their keys to the toolkit's host, and the board's dialogs ask for them.
class ToolkitHost final : public GuiHost, public ServiceDialogs {
  void ApplyPackageNotifications() override {
    orvo::ApplyPackageNotifications();
    FinishRebinding();
  }
  void WorkWhileIdle() override {
    if (IsAdvancedModeShown() && !PrepareSwitchesAhead()) ReadAheadTabTexts();
  }

  bool IsPointInEmbeddedWindow(Point point) override {
    return orvo::IsPointInEmbeddedWindow(point);
  }
  void ShowEmbeddedWindow(EmbeddedInputMode mode) override { orvo::ShowEmbeddedWindow(mode); }
  void CloseEmbeddedWindow() override { orvo::CloseEmbeddedWindow(); }
  bool IsEmbeddedWindowPressed() override { return orvo::IsEmbeddedWindowPressed(); }

  void WarnOfInvalidRange(BoundRecord* record) override {
    const WeakRef<PageNode> field = static_cast<PageNode*>(record);
    ShowMessageBoxIds(Text::kError, Text::kInvalidInputRange, BoxType::kOk);
    if (field) ShowPageNode(RootOf(*field), field.get());
  }
  bool TakesPasswordText(const BoundRecord& record) override {
    const ItemRecord& item = static_cast<const PageNode&>(record).item;
    return item.kind == ItemKind::kGui && item.on_activate;
  }
  void WarnOfTooManyLines() override {
    OpenCommonDialog({Text::kLineLimitTitle, Text::kLineLimit}, DialogAction::kClose);
  }

  EFI_STATUS RunEditBox(EFI_HII_HANDLE package, EFI_STRING_ID prompt, EFI_STRING_ID help,
                        std::span<char16_t> text) override {
    return orvo::RunEditBox(package, prompt, help, text);
  }

  EFI_STATUS LaunchUserProfilePage(UserProfileCallback callback) override {
    return orvo::LaunchUserProfilePage(callback);
  }

  void SetEditInputFlags(EditInputFlags flags) override { edit_flags_ = flags; }
  uint64_t GetEditInputFlags() override { return static_cast<uint64_t>(edit_flags_); }

  EditInputFlags edit_flags_ = EditInputFlags::kNone;
};

struct Implementations {
  Setup setup;
  FormsFrontEnd front_end;
  ToolkitHost host;
};

ModuleState<Implementations> g_implementations;

}  // namespace

void ConnectGraphicalSetup() { Seam<GraphicalSetup>::Connect(g_implementations->setup); }

GuiSeams::GuiSeams()
    : front_end_(g_implementations->front_end),
      host_(g_implementations->host),
      service_dialogs_(g_implementations->host) {}

}  // namespace orvo
