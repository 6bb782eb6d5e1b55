#include "refboard/security/boot_policy.h"

#include "platform/protocols/boot_policy.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

struct BootPolicy {
  BootPolicyProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<BootPolicy> g_policy;

}  // namespace

EFI_STATUS StartBootPolicy() {
  g_policy->protocol = {.fast_boot = 1, .check_password = SwitchIsOn("policy-password")};
  return g_policy->published.Install(&g_policy->protocol);
}

}  // namespace orvo::refboard
