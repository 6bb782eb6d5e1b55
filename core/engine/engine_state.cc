#include "core/engine/engine_state.h"

#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

ModuleState<EngineState> g_engine;

}  // namespace

EngineState& Engine() { return *g_engine; }

void ClosePostTimer() {
  Event& timer = Engine().BootWaitTimer;
  if (!timer) return;
  timer.SetTimer(TimerCancel, 0);
  CloseEventAndClear(timer);
}

}  // namespace orvo
