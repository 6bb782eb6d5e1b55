#include "core/post/sign_on.h"

#include <algorithm>

#include "core/drives/drive_unlock.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/logo/boot_graphics_table.h"
#include "core/logo/image_drawing.h"
#include "core/logo/post_logo.h"
#include "core/passwords/password_checks.h"
#include "core/passwords/password_variable.h"
#include "core/post/hot_keys.h"
#include "core/post/post_keys.h"
#include "core/post/progress_bar.h"
#include "core/strings/languages.h"
#include "core/text_screen/post_messages.h"
#include "core/text_screen/text_screen.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr uint64_t kKeyPollPeriod = Milliseconds(500);

// The screen as it was before the first prompt of the password hook, if one was drawn.
struct PromptBackdrop {
  bool wanted = false;
  bool taken = false;
  Bitmap copy;
};

ModuleState<PromptBackdrop> g_backdrop;

bool IsLogoOn() { return Engine().LogoEnabled != LogoMode::kOff; }

void FitTextScreenToConsole() {
  if (System().ConOut == nullptr) return;
  const std::optional<TextGeometry> console = ConsoleGeometry();
  if (!console || console->IsWithin(ScreenGeometry())) {
    const TextGeometry smaller = console.value_or(kFallbackTextGeometry);
    RelayoutTextBuffer(smaller.columns);
    SetScreenGeometry(smaller);
  } else if (ScreenGeometry().IsWithin(*console) && !IsLogoOn()) {
    ResetTextConsole();
  }
}

void ShowLogoScreen() {
  Engine().PostState = PostState::kLogoScreen;
  SetScreenMode(ScreenMode::kGraphics);
  CallHook(HOOK_DRAW_POST_LOGO, ShowPostLogo);
  RevealProgressBar();
}

void ShowTextScreenUnlessLogoIsUp() {
  if (System().ConOut == nullptr || (IsLogoOn() && Engine().GraphicsOutput != nullptr)) return;
  BlankScreen();
  UpdateBootGraphicsTable();
  RedrawPostScreen();
}

// Our own handlers ask for the copy only as a prompt is about to cover the screen, which most boots
// never show. Any other handler may draw without asking, so for it the screen is copied before the
// hook runs, as it always was.
bool EveryHandlerAsksForTheCopy() {
  const auto handlers = FindHook(HOOK_CHECK_POST_PASSWORD);
  if (!handlers) return true;  // CheckUserPassword stands in for them.
  return std::ranges::all_of(*handlers, [](const auto handler) {
    return IsHandler<HOOK_CHECK_POST_PASSWORD, CheckUserPswHandler>(handler) ||
           IsHandler<HOOK_CHECK_POST_PASSWORD, RegisterHddSecurityNotify>(handler);
  });
}

void CheckPostPassword() {
  PromptBackdrop& backdrop = *g_backdrop;
  backdrop = {.wanted = true};
  if (!EveryHandlerAsksForTheCopy()) KeepScreenBeforePrompt();
  const bool drew = HookCheckPostPassword(CheckUserPassword);
  const Bitmap before = std::exchange(backdrop, {}).copy;
  if (drew) RestoreScreen(before);
}

}  // namespace

void DrawSignOnScreen() {
  EngineState& engine = Engine();
  LocateProtocol(engine.ConsoleControl);
  LoadLanguageList();
  engine.LogoEnabled = ConfiguredLogoMode();
  FitTextScreenToConsole();
  if ((engine.ConsolePresence & kGraphicsOutputPresent) && IsLogoOn()) ShowLogoScreen();
  ShowTextScreenUnlessLogoIsUp();
  if (System().ConOut != nullptr) CallHook(HOOK_POST_SCREEN_READY);
}

void SetupPostGraphics() {
  EngineState& engine = Engine();
  if (std::exchange(engine.PostGraphicsStarted, true)) return;
  EnumerateHotKeys();
  CheckPostPassword();
  if (!engine.PostKeyTimer && !Failed(StartPostKeyTimer(engine.PostKeyTimer, kKeyPollPeriod))) {
    engine.PostKeyTimer.Signal();
  }
}

void StartPostScreenWhenReady() {
  constexpr uint32_t kNeeded = kGraphicsOutputPresent | kConsoleControlPresent | kTextOutputPresent;
  if ((Engine().ConsolePresence & kNeeded) != kNeeded) return;
  if (Engine().ConsoleControl == nullptr) DrawSignOnScreen();
  if (System().ConIn != nullptr) SetupPostGraphics();
}

void RedrawPostScreen() {
  if (System().ConOut == nullptr) return;
  EngineState& engine = Engine();
  const bool during_post = engine.PostState <= PostState::kInSetup;
  if (during_post) engine.PostState = PostState::kTextScreen;

  SetScreenMode(ScreenMode::kText);
  const std::optional<TextGeometry> console = ConsoleGeometry();
  if (!console) SetScreenGeometry(kFallbackTextGeometry);
  if (console && ScreenGeometry().IsWithin(*console)) ResetTextConsole();
  ClearConsole();
  UpdateBootGraphicsTable();
  if (!during_post) return;

  ShowPostMessageArea(engine.GraphicsOutput != nullptr ? DrawSmallLogo() : 0);
  CallHook(HOOK_POST_SCREEN_REDRAWN);
}

void HideLogo() {
  Engine().LogoEnabled = LogoMode::kOff;
  BlankScreen();
  UpdateBootGraphicsTable();
}

Bitmap GrabScreen() { return IsLogoOn() ? CopyWholeScreen() : Bitmap(); }

void KeepScreenBeforePrompt() {
  PromptBackdrop& backdrop = *g_backdrop;
  if (!backdrop.wanted || std::exchange(backdrop.taken, true)) return;
  backdrop.copy = GrabScreen();
}

void RestoreScreen(const Bitmap& copy) {
  if (copy) {
    SetScreenMode(ScreenMode::kGraphics);
    if (GetScreenResolution() != SizeOf(copy)) SetClosestGraphicsMode(SizeOf(copy));
    DrawBltImage(copy, {});
    ForgetConsoleMirror();
  }
  ShowTextScreenUnlessLogoIsUp();
}

}  // namespace orvo
