#include "core/post/post_end_policy.h"

#include "core/engine/engine_state.h"
#include "core/logo/boot_graphics_table.h"
#include "platform/protocols/post_end.h"
#include "platform/protocols/setup_variable.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

// Zero where the variable has no value.
SetupVariable ReadSetup() {
  SetupVariable setup = {};
  CopyBytes(WritableBytesOf(setup), ReadVariableAlloc(kSetupVariable).view());
  return setup;
}

void RunAction(PostEndPolicyProtocol& policy, const SetupVariable& setup) {
  if (ReadBootFlow() != BOOT_FLOW_FIRST_OPTION_ONLY) return policy.Action();
  if (setup.fast_boot && setup.fast_boot_usb != FastBootUsb::kInputOnly) policy.Action();
  policy.has_notice = 0;
}

bool WantsTheScreen(PostEndPolicyProtocol& policy, const SetupVariable& setup) {
  auto* check = LocateProtocol<PostEndCheckProtocol>();
  if (check == nullptr || check->Check(&policy) != EFI_SUCCESS) return false;
  return policy.has_notice == 1 || policy.has_urgent_notice == 1 ||
         (setup.post_report == 1 && setup.post_report_time == kPostReportUntilEsc);
}

void Query(PostEndPolicyProtocol& policy) {
  BlankScreen();
  UpdateBootGraphicsTable();
  uint8_t enter_setup = 0;
  if (policy.Query(&enter_setup) != PostEndPolicyProtocol::kEnterSetup && enter_setup != 1) return;
  Engine().EnterSetupRequested = true;
  Engine().BootFlowValue = BOOT_FLOW_NORMAL;
  WriteBootFlow(BOOT_FLOW_NORMAL);
}

// The user has now been told of it.
void ForgetCmosFailure() {
  std::optional<CmosFailFlag> flag = ReadVariable<CmosFailFlag>(kCmosFailFlag);
  if (!flag || flag->failed != 1) return;
  flag->failed = 0;
  WriteVariable(kCmosFailFlag, kStoredRuntime, BytesOf(*flag));
}

}  // namespace

void RunPostEndPolicy() {
  auto* policy = LocateProtocol<PostEndPolicyProtocol>();
  if (policy == nullptr) return;
  const SetupVariable setup = ReadSetup();
  RunAction(*policy, setup);
  if (!WantsTheScreen(*policy, setup)) return;
  Query(*policy);
  ForgetCmosFailure();
}

}  // namespace orvo
