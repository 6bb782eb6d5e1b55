#include "refboard/post/post_end.h"

#include "platform/protocols/boot_flow.h"
#include "platform/protocols/post_end.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

struct PostEndPolicy {
  bool needs_setup = false;
  PostEndPolicyProtocol policy = {};
  PostEndCheckProtocol check = {};
  PublishedProtocol published_policy;
  PublishedProtocol published_check;
};

ModuleState<PostEndPolicy> g_policy;

void EFIAPI Action() { DebugPrint("post-end policy: action\n"); }

EFI_STATUS EFIAPI Query(uint8_t* enter_setup) {
  DebugPrint("post-end policy: query\n");
  *enter_setup = g_policy->needs_setup;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Check(PostEndPolicyProtocol*) {
  DebugPrint("post-end policy: check\n");
  return SwitchIsOn("post-end-check", true) ? EFI_SUCCESS : EFI_ACCESS_DENIED;
}

}  // namespace

EFI_STATUS RequestBootFlow() {
  const std::optional<uint64_t> flow = SwitchNumber("boot-flow");
  return flow ? WriteBootFlow(static_cast<BootFlow>(*flow)) : EFI_INVALID_PARAMETER;
}

EFI_STATUS StartPostEndPolicy() {
  PostEndPolicy& state = *g_policy;
  const std::string has = SwitchText("post-end-policy");
  state.needs_setup = has == "setup";
  state.policy = {.has_notice = has == "notice",
                  .has_urgent_notice = state.needs_setup,
                  .Query = Query,
                  .Action = Action};
  state.check = {Check};
  const EFI_STATUS status = state.published_policy.Install(&state.policy);
  return Failed(status) ? status : state.published_check.Install(&state.check);
}

}  // namespace orvo::refboard
