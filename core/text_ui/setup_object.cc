#include "core/text_ui/setup_object.h"

#include "core/text_screen/text_screen.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

ModuleState<size_t> g_running_dialogs;

}  // namespace

void RunModalLoop(SetupObject& dialog, ActionReader& reader,
                  const std::function<bool(ActionData&)>& handle) {
  ++*g_running_dialogs;
  do {
    reader.ClearAction();
    dialog.Draw();
    FlushTextScreen();
  } while (Failed(reader.GetAction()) || handle(reader.action()));
  reader.ClearAction();
  --*g_running_dialogs;
}

bool IsDialogRunning() { return *g_running_dialogs != 0; }

CallbackData RunUntilReported(SetupObject& dialog, ActionReader& reader) {
  std::optional<CallbackData> result;
  dialog.SetCallback([&result](SetupObject&, const CallbackData& data) { result = data; });
  RunModalLoop(dialog, reader, [&](ActionData& action) {
    dialog.HandleAction(action);
    return !result;
  });
  dialog.SetCallback(nullptr);
  return result.value_or(Cancelled{});
}

}  // namespace orvo
