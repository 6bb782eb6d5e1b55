#include "core/post/security_messages.h"

#include "core/engine/engine_state.h"
#include "core/logo/boot_graphics_table.h"
#include "core/post/post_screen_service.h"
#include "core/strings/hii_strings.h"
#include "core/text_screen/text_screen.h"

namespace orvo {
namespace {

void ShowViolationBox() {
  ResetTextConsole();
  ClearTextScreen();
  const EFI_STRING_ID ok = StringId(Text::kOk);
  uint8_t button = kNoButtonChosen;
  DialogKey key;
  OwnPostScreen().DisplayMessageBoxEx(
      TextOf(Text::kSecureBootViolation).c_str(), TextOf(Text::kSecureBootViolationText).c_str(),
      nullptr, kCriticalBox, BoxType::kCallerButtons, &ok, 1, nullptr, 0, &button, &key);
}

}  // namespace

void ShowSecurityViolation(EFI_STATUS status) {
  if (status == EFI_SECURITY_VIOLATION) ShowViolationBox();
}

void ShowAccessDenied(EFI_STATUS status) {
  if (status != EFI_SECURITY_VIOLATION && status != EFI_ACCESS_DENIED) return;
  const PostState before = std::exchange(Engine().PostState, PostState::kInSetup);
  ShowViolationBox();
  Engine().PostState = before;
  UpdateBootGraphicsTable();
}

}  // namespace orvo
