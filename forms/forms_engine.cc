#include "forms/forms_engine.h"

#include "core/seams/forms_engine.h"
#include "core/setup_data/engine_tables.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/form_browser.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/callbacks/refresh_events.h"
#include "forms/conditions/conditions.h"
#include "forms/config/config_access.h"
#include "forms/config/driver_answers.h"
#include "forms/health/device_repair.h"
#include "forms/parse/parse.h"
#include "forms/seams/text_front_end.h"

namespace orvo {
namespace {

class ConnectedFormsEngine final : public FormsEngine {
 public:
  void InstallFormBrowser(EFI_HANDLE handle) override { orvo::InstallFormBrowser(handle); }

  Buffer ExtractVariableData(VariableIndex index) override {
    const VariableRecord& record = Tables().variables[index];
    Buffer value = Buffer::Allocate(record.hii_handle != nullptr ? record.size : 0);
    if (Failed(orvo::ExtractVariableData(index, 0, value.bytes()))) return {};
    return value;
  }

  EFI_STATUS RouteVariableData(VariableIndex index, ByteView value) override {
    return orvo::RouteVariableData(index, value);
  }
  bool TakeDroppedEdits() override { return orvo::TakeDroppedEdits(); }

  EFI_STATUS ParseAllForms() override { return orvo::ParseAllForms(); }
  void FreeParsedForms() override { orvo::FreeParsedForms(); }

  void RunAllControlCallbacks(EFI_BROWSER_ACTION action) override {
    orvo::RunAllControlCallbacks(action);
  }

  void StopFormActivity() override {
    CloseRefreshEvents();
    TextMode().Destroy();
  }

  void LoadDefaults(const VariableCache& defaults, const MessageBoxPrompt* prompt) override {
    orvo::LoadDefaults(defaults, prompt);
  }

  bool CheckNoSubmitConditions() override { return orvo::CheckNoSubmitConditions(); }
  void RequestTextRedraw() override { TextMode().RequestRedraw(); }
  void OnLanguageChanged() override { TextMode().RequestRedraw(); }

  EFI_STATUS RepairDeviceHealth(DevicePathView path) override {
    return orvo::RepairDeviceHealth(path);
  }
};

ModuleState<ConnectedFormsEngine> g_engine;

}  // namespace

void ConnectFormsEngine() { Seam<FormsEngine>::Connect(*g_engine); }

}  // namespace orvo
