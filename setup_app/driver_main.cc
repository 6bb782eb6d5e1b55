// The setup driver's entry: joins the layers and starts the engine.

#include "core/engine/entry.h"
#include "forms/forms_engine.h"
#include "platform/runtime/image.h"
#include "resources/hook_table.h"
#include "setup_app/session/seams.h"

namespace orvo {

EFI_STATUS ImageMain() {
  BindHookTable(HookTable());
  ConnectFormsEngine();
  ConnectGraphicalSetup();
  return SetupEngineEntry();
}

}  // namespace orvo
