#include "core/post/boot_sequence.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/boot/boot_entries.h"
#include "core/boot/enumeration.h"
#include "core/boot/launch.h"
#include "core/boot/legacy_bios.h"
#include "core/boot/load_options.h"
#include "core/boot/start_failure.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/input/key_reader.h"
#include "core/post/boot_flow_table.h"
#include "core/post/post_keys.h"
#include "core/post/timed_message.h"
#include "core/strings/hii_strings.h"
#include "platform/protocols/post_end.h"
#include "platform/uefi/console.h"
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

// What the options of one round of the boot order came to.
struct Round {
  bool started = false;  // A program ran, and came back.
  std::optional<uint16_t> last_failed;
  EFI_STATUS last_failure = EFI_SUCCESS;

  void Note(uint16_t number, BootAttempt attempt) {
    started = started || attempt.started;
    if (attempt.started) return;
    last_failed = number;
    last_failure = attempt.status;
  }
};

// Until a key, which the POST keys read first, so that DEL still opens setup.
bool WaitAsksForSetup() {
  WaitForKeyOrTime(std::nullopt, HookCheckPostKeys);
  return Engine().EnterSetupRequested;
}

bool ReportNoOptionAndWait() {
  if (auto* output = System().ConOut) {
    output->OutputString(output, ShownOnConsole(Text::kNoOptionToBoot).c_str());
  }
  return WaitAsksForSetup();
}

Wording NothingStartedWording(const Round& round) {
  const BootOptionRecord* option = BootOptions().Find(*round.last_failed);
  if (option == nullptr) return Worded(Text::kNoOptionBooted);
  return [reason = StartFailureWording(option->description, round.last_failure)](
             std::string_view language) {
    return Worded(Text::kNoOptionBooted)(language) + u'\n' + reason(language);
  };
}

// Nothing has booted: setup is all that is left, or for someone who may not enter it, the Legacy
// BIOS's own choice. Where no program has even started, the next round would come at once, so the
// user is told why, and it waits for a key.
BootOutcome GiveUp(const Round& round) {
  if (Engine().AccessLevel != Access::kUser) {
    Engine().EnterSetupRequested = true;
    return {.nothing_booted = true};
  }
  EFI_LEGACY_BIOS_PROTOCOL* bios = nullptr;
  if (!Failed(LocateLegacyBios(bios))) bios->LegacyBoot(bios, nullptr, 0, nullptr);
  if (round.started) return {};
  if (round.last_failed) {
    ShowMessageUntilKey(Text::kStartFailedTitle, NothingStartedWording(round), HookCheckPostKeys);
  } else {
    ReportNoOptionAndWait();
  }
  return {};
}

BootOutcome BootWithoutOptions() {
  for (EFI_STATUS status = FinishBootFlow(); status == EFI_NOT_STARTED;) {
    if (ReportNoOptionAndWait()) return {};
    status = FinishBootFlow();
    Engine().BootFlowValue = BOOT_FLOW_NORMAL;
  }
  return GiveUp({});
}

BootOutcome BootInOrder(std::span<const uint16_t> run) {
  if (!Engine().EnterSetupRequested) ClosePostTimer();
  bool is_first_attempt = true;
  do {
    Round round;
    bool last_was_launched = false;
    for (size_t place = 0; place < run.size(); ++place) {
      last_was_launched = IsBootable(run[place]);
      if (!last_was_launched) continue;
      const BootAttempt attempt = TryBootOption(run[place], run.subspan(place));
      if (std::exchange(is_first_attempt, false)) SignalProtocolEvent(FIRST_BOOT_ATTEMPT_GUID);
      if (IsFirstOptionOnly()) return {.needs_full_boot = true, .launch_status = attempt.status};
      round.Note(run[place], attempt);
    }
    if (!last_was_launched || FinishBootFlow() != EFI_NOT_STARTED) return GiveUp(round);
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
