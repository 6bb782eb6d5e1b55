#include "core/post/boot_sequence.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/boot/boot_entries.h"
#include "core/boot/enumeration.h"
#include "core/boot/launch.h"
#include "core/boot/legacy_bios.h"
#include "core/boot/load_options.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/post/boot_flow_table.h"
#include "core/post/post_keys.h"
#include "core/strings/hii_strings.h"
#include "platform/protocols/post_end.h"
#include "platform/uefi/console.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

std::optional<uint16_t> ReadBootNext() {
  const Buffer value = ReadVariableAlloc(kBootNext);
  if (value.size() != sizeof(uint16_t)) return std::nullopt;
  return ByteReader(value.view()).U16();
}

bool IsActive(uint16_t number) {
  const BootOptionRecord* option = BootOptions().Find(number);
  return option != nullptr && option->IsActive();
}

bool IsBootable(uint16_t number) {
  if (!IsActive(number)) return false;
  const BootOptionRecord& option = *BootOptions().Find(number);
  return !option.IsLegacy() || IsFirstLegacyDeviceEnabled(option);
}

// The boot order up to its first option that is missing or inactive.
std::vector<uint16_t> LeadingRun() {
  std::vector<uint16_t> order = ArrayFrom<uint16_t>(ReadVariableAlloc(kBootOrder).view());
  order.erase(std::ranges::find_if_not(order, IsActive), order.end());
  return order;
}

bool KeyAsksForSetup() {
  HookCheckPostKeys();
  return Engine().EnterSetupRequested;
}

// Nothing has booted: setup is all that is left, or for someone who may not enter it, the Legacy
// BIOS's own choice.
BootOutcome GiveUp() {
  EFI_LEGACY_BIOS_PROTOCOL* bios = nullptr;
  if (Engine().AccessLevel != Access::kUser) {
    Engine().EnterSetupRequested = true;
  } else if (!Failed(LocateLegacyBios(bios))) {
    bios->LegacyBoot(bios, nullptr, 0, nullptr);
  }
  return {};
}

// Without a key to wait for, the next try comes after this.
constexpr uint64_t kRetryWithoutInput = Seconds(5);
constexpr size_t kTimerUnitsPerMicrosecond = 10;

// Until a key, or without input a while; never at once, which would print the message for ever.
void WaitBeforeTheNextTry() {
  size_t signalled = 0;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = System().ConIn;
  if (input != nullptr && !Failed(Boot().WaitForEvent(1, &input->WaitForKey, &signalled))) return;
  Event timer;
  EFI_EVENT event = nullptr;
  if (!Failed(CreateTimerEvent(timer, nullptr, nullptr, TimerRelative, kRetryWithoutInput))) {
    event = timer.get();
  }
  if (event == nullptr || Failed(Boot().WaitForEvent(1, &event, &signalled))) {
    Boot().Stall(kRetryWithoutInput / kTimerUnitsPerMicrosecond);
  }
}

void ReportNoOptionAndWait() {
  if (auto* output = System().ConOut) {
    output->OutputString(output, TextOf(Text::kNoOptionToBoot).c_str());
  }
  WaitBeforeTheNextTry();
}

BootOutcome BootWithoutOptions() {
  for (EFI_STATUS status = FinishBootFlow(); status == EFI_NOT_STARTED;) {
    ReportNoOptionAndWait();
    if (KeyAsksForSetup()) return {};
    status = FinishBootFlow();
    Engine().BootFlowValue = BOOT_FLOW_NORMAL;
  }
  const BootOutcome outcome = GiveUp();
  // With neither an option nor setup, the next round would come at once and show nothing.
  if (!Engine().EnterSetupRequested) ReportNoOptionAndWait();
  return outcome;
}

BootOutcome BootInOrder(std::span<const uint16_t> run) {
  if (!Engine().EnterSetupRequested) ClosePostTimer();
  bool is_first_attempt = true;
  do {
    bool last_was_launched = false;
    for (size_t place = 0; place < run.size(); ++place) {
      last_was_launched = IsBootable(run[place]);
      if (!last_was_launched) continue;
      const EFI_STATUS status = BootOptionByNumber(run[place], run.subspan(place));
      if (std::exchange(is_first_attempt, false)) SignalProtocolEvent(FIRST_BOOT_ATTEMPT_GUID);
      if (IsFirstOptionOnly()) return {.needs_full_boot = true, .launch_status = status};
    }
    if (!last_was_launched || FinishBootFlow() != EFI_NOT_STARTED) return GiveUp();
  } while (!KeyAsksForSetup());
  return {};
}

}  // namespace

bool IsFirstOptionOnly() { return Engine().BootFlowValue == BOOT_FLOW_FIRST_OPTION_ONLY; }

BootOutcome RunBootSequence() {
  // The platform may have called off the quick boot for which only one option was read.
  if (!IsFirstOptionOnly()) CompleteLoadOptions();
  Engine().PostState = PostState::kBooting;
  CallHook(HOOK_PROCEED_TO_BOOT);
  if (const std::optional<uint16_t> next = ReadBootNext()) {
    // Its device may not be connected, so the request is kept for the full boot.
    if (IsFirstOptionOnly()) return {.needs_full_boot = true};
    DeleteVariable(kBootNext);
    BootOptionByNumber(*next);
  }
  const std::vector<uint16_t> run = LeadingRun();
  return run.empty() ? BootWithoutOptions() : BootInOrder(run);
}

}  // namespace orvo
