/*
 * Alternates between boots by means of a stored variable: a boot that finds none writes it and
 * requests a reset, and the next one deletes it and requests nothing.
 */
#include "refboard/modules/reset_request.h"

#include "platform/protocols/board_notices.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"
#include "refboard/outside/switches.h"
#include "refboard/variables/board_vendor.h"

namespace orvo::refboard {
namespace {

// Exists from the request until the boot that follows it.
constexpr VariableName kResetRequested{u"ResetRequested", kBoardVendor};

struct ResetRequest {
  ResetRequestProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<ResetRequest> g_request;

}  // namespace

EFI_STATUS StartResetRequest() {
  const bool is_wanted = !ReadVariableAlloc(kResetRequested);
  const EFI_STATUS status = is_wanted
                                ? WriteVariable(kResetRequested, kStoredBootOnly, BytesOf(true))
                                : DeleteVariable(kResetRequested);
  // The variable must be changed before the request is published. Otherwise the boot after the
  // reset would ask for another, and so on without end.
  if (Failed(status)) return status;
  const EFI_RESET_TYPE type = SwitchText("reset-request") == "warm" ? EfiResetWarm : EfiResetCold;
  g_request->protocol = {is_wanted, static_cast<uint8_t>(type)};
  return g_request->published.Install(&g_request->protocol);
}

}  // namespace orvo::refboard
