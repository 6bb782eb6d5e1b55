#include "core/post/post_keys.h"

#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/input/key_actions.h"
#include "core/input/key_reader.h"
#include "core/post/hot_keys.h"
#include "core/post/post_screen_service.h"
#include "core/post/sign_on.h"
#include "core/strings/console_wording.h"
#include "core/text_ui/setup_object.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct PostKeyState {
  bool BootMenuMessageShown = false;
};

ModuleState<PostKeyState> g_keys;

bool IsCharacter(const KeyData& key, char16_t character) {
  return key.character == character && key.scan_code == SCAN_NULL;
}

bool IsSetupKey(const KeyData& key) {
  return key.scan_code == SCAN_DELETE || key.scan_code == SCAN_F2 || IsCharacter(key, u'.');
}

void RequestBootMenu() {
  if (!std::exchange(g_keys->BootMenuMessageShown, true)) {
    OwnPostScreen().DisplayPostMessage(ShownOnConsole(Text::kEnteringBootMenu).c_str());
  }
  Engine().BootFlowValue = BOOT_FLOW_BOOT_MENU;
}

void SwapLogoForTextScreen() {
  HideLogo();
  CallHook(HOOK_HIDE_POST_LOGO);
  RedrawPostScreen();
}

void ActOnKey(const KeyData& key) {
  EngineState& engine = Engine();
  if (MatchShiftState(key.shift_state, kNoModifiers)) {
    if (IsSetupKey(key)) engine.EnterSetupRequested = true;
    if (key.scan_code == SCAN_F8) RequestBootMenu();
  }
  if (MatchBootHotKey(key)) engine.BootFlowValue = BOOT_FLOW_HOT_KEY;
  if (MatchHotKeyHandler(key)) engine.BootFlowValue = BOOT_FLOW_HOT_KEY_HANDLER;
  if (IsCharacter(key, u'\t') && engine.LogoEnabled != LogoMode::kOff) SwapLogoForTextScreen();
}

void EFIAPI OnKeyTimer(EFI_EVENT, void*) {
  if (!IsDialogRunning()) HookCheckPostKeys();
}

}  // namespace

EFI_STATUS CheckPostKeys() {
  KeyCodeProtocol* keyboard = nullptr;
  EFI_STATUS status = HandleProtocol(System().ConsoleInHandle, keyboard);
  if (Failed(status) || System().ConIn == nullptr || IsPostRequestPending()) return status;
  for (KeyData key; !Failed(status = ReadWholeKey(*keyboard, key));) {
    DropWaitingKeys(*keyboard);
    ActOnKey(key);
  }
  return status;
}

void HookCheckPostKeys() {
  CallHook(HOOK_CHECK_POST_KEYS, [] { CheckPostKeys(); });
}

EFI_STATUS StartPostKeyTimer(Event& timer, uint64_t period) {
  return CreateTimerEvent(timer, OnKeyTimer, nullptr, TimerPeriodic, period);
}

bool IsPostRequestPending() {
  return Engine().EnterSetupRequested || Engine().BootFlowValue != BOOT_FLOW_NORMAL;
}

}  // namespace orvo
