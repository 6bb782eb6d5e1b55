// The state that the whole driver shares: how far POST has come, and what the user has asked for.
#pragma once

#include <optional>

#include "platform/protocols/boot_flow.h"
#include "platform/protocols/boot_policy.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/dialog_override.h"
#include "platform/protocols/password_record.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/event.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hii.h"

namespace orvo {

enum class Access : uint32_t { kNone, kUser, kAdministrator };

// The bits of ConsolePresence.
inline constexpr uint32_t kGraphicsOutputPresent = 0x01;
inline constexpr uint32_t kConsoleControlPresent = 0x02;
inline constexpr uint32_t kTextInputPresent = 0x04;
inline constexpr uint32_t kTextOutputPresent = 0x08;
inline constexpr uint32_t kPointerPresent = 0x10;

struct EngineState : SharedFlags {
  EFI_HII_HANDLE OwnHiiHandle = nullptr;
  const BootPolicyProtocol* BootPolicy = nullptr;

  uint32_t ConsolePresence = 0;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* GraphicsOutput = nullptr;  // Of the physical screen.
  ConsoleControlProtocol* ConsoleControl = nullptr;        // Known from the sign-on screen on.
  LogoMode LogoEnabled = LogoMode::kOff;
  bool PostGraphicsStarted = false;
  bool PostMessagesEnabled = true;

  orvo::PostState PostState = orvo::PostState::kLoaded;
  size_t PostEndNesting = 0;
  Event PostKeyTimer;
  Event BootWaitTimer;

  BootFlow BootFlowValue = BOOT_FLOW_NORMAL;
  std::optional<uint32_t> BootFlowStartPage;
  std::optional<size_t> BootMenuSelection;  // The boot entry; nothing when the user chose none.
  Access AccessLevel = Access::kNone;

  bool EnterSetupRequested = false;
  bool InSetup = false;

  bool ValuesChanged = false;
  bool SettingsSavedFlag = false;
  bool DefaultsLoadedFlag = false;  // Also set by any other change that needs a reset.
};

EngineState& Engine();

// Stops the board's boot wait, if one is running.
void ClosePostTimer();

}  // namespace orvo
