#include "core/post/post_end.h"

#include "core/boot/enumeration.h"
#include "core/defaults/defaults_caches.h"
#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/hardware.h"
#include "core/hooks/hooks.h"
#include "core/passwords/password_checks.h"
#include "core/passwords/password_variable.h"
#include "core/post/boot_flow_table.h"
#include "core/post/boot_sequence.h"
#include "core/post/post_end_policy.h"
#include "core/post/post_keys.h"
#include "core/post/setup_unavailable.h"
#include "core/post/sign_on.h"
#include "core/seams/forms_engine.h"
#include "core/seams/graphical_setup.h"
#include "core/strings/languages.h"
#include "core/strings/version_strings.h"
#include "core/variables/variable_cache.h"
#include "core/variables/variable_storage.h"
#include "platform/protocols/post_end.h"
#include "platform/uefi/console.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint8_t kKeyboardHasData = 0x01;

constexpr uint16_t kUsualPromptSeconds = 10;
constexpr uint16_t kWaitForever = 0xFFFF;
// Tenths of a second: the longest prompt that has an end.
constexpr uint16_t kLongestPromptTenths = kWaitForever - 1;
constexpr uint64_t kLongestPrompt = Milliseconds(100) * kLongestPromptTenths;
constexpr size_t kKeyPollMicroseconds = 1000;

// In timer units; none means until a key ends it.
using PromptTime = std::optional<uint64_t>;

// The platform's next call starts a normal boot.
void LeavePostEnd() {
  Engine().BootFlowValue = BOOT_FLOW_NORMAL;
  --Engine().PostEndNesting;
  WriteBootFlow(BOOT_FLOW_NORMAL);
}

// A boot of the first option is so quick that the keyboard's driver may not have read a key yet.
void CatchEarlyKey() {
  constexpr size_t kOneSecond = 1'000'000;
  if (Engine().EnterSetupRequested || ReadBootFlow() != BOOT_FLOW_FIRST_OPTION_ONLY) return;
  if (!(ReadPort(kKeyboardStatusPort) & kKeyboardHasData)) return;
  Event timer;
  StartPostKeyTimer(timer, Milliseconds(100));
  WritePort(kPostCodePort, ReadPort(kKeyboardStatusPort));
  Boot().Stall(kOneSecond);
  timer.Close();
  HookCheckPostKeys();
}

void RunPendingNotifications() {
  Boot().RaiseTPL(TPL_HIGH_LEVEL);
  Boot().RestoreTPL(TPL_APPLICATION);
}

void PrepareForPrompt() {
  EngineState& engine = Engine();
  if (ReadVariable<uint8_t>(kEnterVyUpdate) == 1) engine.BootFlowValue = BOOT_FLOW_FLASH_UPDATE;
  CallHook(HOOK_POST_END_BEGIN);
  if (engine.ConsoleControl == nullptr) DrawSignOnScreen();
  SetupPostGraphics();
  if (Caches().edited.empty()) LoadVariableCache();
  CloseEventAndClear(engine.PostKeyTimer);
  CatchEarlyKey();
  RunPendingNotifications();

  EnumerateLoadOptions();
  LoadLanguageList();
  SetVersionStrings();
  engine.PostState = PostState::kOptionsEnumerated;
}

PromptTime ReadPromptTime() {
  const Buffer stored = ReadVariableByIndex(var::kPromptTimeout);
  ByteReader in(stored.view());
  uint16_t seconds = in.U16();
  if (!in.ok()) {
    seconds = kUsualPromptSeconds;
    WriteVariableByIndex(var::kPromptTimeout, BytesOf(seconds));
  }
  if (seconds == kWaitForever) return std::nullopt;
  return std::min(Seconds(seconds), kLongestPrompt);
}

// Brings together what the keys ask for and what drivers have asked for in the variable, which
// wins. False when the keys ask for more than a boot of the first option can give.
bool SettleBootFlow() {
  EngineState& engine = Engine();
  if (!IsPostRequestPending()) return true;
  const BootFlow stored = ReadBootFlow();
  if (stored == BOOT_FLOW_NORMAL) {
    WriteBootFlow(engine.BootFlowValue);
    return true;
  }
  if (stored == BOOT_FLOW_FIRST_OPTION_ONLY &&
      (!IsFirstOptionOnly() || engine.EnterSetupRequested)) {
    return false;
  }
  engine.BootFlowValue = BOOT_FLOW_NORMAL;
  return true;
}

void WaitForKeys(PromptTime time) {
  Event timer;
  bool time_is_up =
      time &&
      (*time == 0 || Failed(CreateTimerEvent(timer, nullptr, nullptr, TimerRelative, *time)));
  SignalProtocolEvent(POST_WAIT_START_GUID);
  while (!time_is_up && !IsPostRequestPending()) {
    HookCheckPostKeys();
    CallHook(HOOK_POST_WAIT_TICK);
    Boot().Stall(kKeyPollMicroseconds);
    time_is_up = timer && timer.Poll();
  }
  SignalProtocolEvent(POST_WAIT_END_GUID);
}

// Leaves the outcome in the engine's state. False when a boot of the first option will not do.
bool RunPrompt() {
  EngineState& engine = Engine();
  PromptTime time = ReadPromptTime();
  HookCheckPostKeys();
  if (!SettleBootFlow()) return false;
  SignalProtocolEvent(BOOT_FLOW_SETTLED_GUID);
  RunPostEndPolicy();

  const EFI_STATUS verdict = DispatchBootFlow();
  if (verdict == EFI_UNSUPPORTED) {
    time.reset();
    engine.SetupForced = true;
  } else if (verdict == EFI_NOT_STARTED) {
    time = 0;
  }
  if (!IsFirstOptionOnly()) {
    engine.BootFlowValue = BOOT_FLOW_NORMAL;
  } else if (engine.AccessLevel == Access::kNone && PasswordStateBits().user) {
    return false;
  }

  WaitForKeys(time);
  if (!engine.SetupForced && engine.BootFlowValue != BOOT_FLOW_NORMAL) {
    WriteBootFlow(engine.BootFlowValue);
    DispatchBootFlow();
  }
  return true;
}

// The fast path knows only the first option, and would boot that whatever is chosen in setup.
EFI_STATUS RunSetupWithoutFastPath() {
  if (!IsFirstOptionOnly()) return Gui().EnterGraphicalSetup();
  Engine().BootFlowValue = BOOT_FLOW_NORMAL;
  const EFI_STATUS status = Gui().EnterGraphicalSetup();
  Engine().BootFlowValue = BOOT_FLOW_FIRST_OPTION_ONLY;
  return status;
}

// Nothing for someone who has given only the user's password.
std::optional<EFI_STATUS> RunSetupIfRequested(SetupCause cause = SetupCause::kAsked) {
  EngineState& engine = Engine();
  if (engine.AccessLevel == Access::kUser) engine.EnterSetupRequested = false;
  if (!engine.EnterSetupRequested) return std::nullopt;

  // A save writes the order of the options that are listed, so all must be.
  CompleteLoadOptions();
  engine.PostMessagesEnabled = false;
  engine.InSetup = true;
  if (engine.PostState != PostState::kBootMenu) engine.PostState = PostState::kEnteringSetup;
  if (auto* input = System().ConIn) input->Reset(input, false);
  const EFI_STATUS status = RunSetupWithoutFastPath();
  if (engine.SetupForced) cause = SetupCause::kForced;
  if (Failed(status)) ReportSetupUnavailable(status, cause);
  SignalProtocolEvent(SETUP_LEFT_GUID);
  engine.InSetup = false;
  engine.PostMessagesEnabled = true;
  return status;
}

EFI_STATUS LoadFormDefaults() {
  if (const EFI_STATUS status = Forms().ParseAllForms(); Failed(status)) return status;
  Forms().RunAllControlCallbacks(EFI_BROWSER_ACTION_FORM_OPEN);
  if (const EFI_STATUS status = LoadDefaultBootOrders(); Failed(status)) return status;
  const EFI_STATUS status = LoadVariableCache(&Caches().standard_defaults);
  if (!Failed(status)) Forms().RunAllControlCallbacks(EFI_BROWSER_ACTION_RETRIEVE);
  return status;
}

void StoreWholePasswordRecord() {
  PasswordRecord record = {};
  CopyBytes(WritableBytesOf(record), CachedBytes(var::kPasswords));
  WriteVariableByIndex(var::kPasswords, BytesOf(record));
  for (VariableCache* cache : {&Caches().standard_defaults, &Caches().manufacturing_defaults}) {
    if (cache->size() > var::kPasswords) {
      ReloadCacheEntry((*cache)[var::kPasswords], var::kPasswords);
    }
  }
}

// A record that exists is never written over here, whatever its size or whether it can be read:
// only a password that it holds opens the way to changing it.
bool LacksPasswordRecord() {
  return ReadVariableCachedFirst(var::kPasswords).size() < sizeof(PasswordRecord) &&
         !IsInNvram(var::kPasswords);
}

// On a board's first boot, makes the password record from the defaults of the forms.
EFI_STATUS PrepareSetupData() {
  const EFI_STATUS status = LoadFormDefaults();
  if (!Failed(status) && !IsInNvram(var::kPasswords)) StoreWholePasswordRecord();
  FreeVariableSnapshot();
  return status;
}

EFI_STATUS AlternateSetupAndBoot() {
  EngineState& engine = Engine();
  EFI_STATUS result = EFI_UNSUPPORTED;
  SetupCause cause = SetupCause::kAsked;
  while (true) {
    result = RunSetupIfRequested(cause).value_or(result);
    if (engine.SetupForced) {
      // Setup is all there is, and the user's password does not open it.
      RaiseToAdministrator();
      engine.EnterSetupRequested = true;
      continue;
    }
    if (LacksPasswordRecord()) ReleaseEngineResources(PrepareSetupData());
    const BootOutcome outcome = RunBootSequence();
    if (outcome.needs_full_boot) return outcome.launch_status.value_or(result);
    cause = outcome.nothing_booted ? SetupCause::kNothingBooted : SetupCause::kAsked;
  }
}

}  // namespace

EFI_STATUS EFIAPI HandlePostEnd() {
  EngineState& engine = Engine();
  // The caller is a program that setup has started. A second setup would free the first one's
  // pages.
  if (engine.InSetup) return EFI_UNSUPPORTED;
  if (engine.PostEndNesting++ != 0) {
    engine.EnterSetupRequested = true;
    const EFI_STATUS status = RunSetupIfRequested().value_or(EFI_UNSUPPORTED);
    --engine.PostEndNesting;
    return status;
  }
  PrepareForPrompt();
  const EFI_STATUS status = RunPrompt() ? AlternateSetupAndBoot() : EFI_UNSUPPORTED;
  LeavePostEnd();
  return status;
}

}  // namespace orvo
