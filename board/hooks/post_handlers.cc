#include "board/hooks/post_handlers.h"

#include "core/image/bmp_format.h"
#include "core/logo/post_logo.h"
#include "platform/protocols/board_item_control.h"
#include "platform/protocols/board_notices.h"
#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/console.h"
#include "platform/uefi/event.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kPromptLength = 50;

struct ConsoleWait {
  Event arrival;
  bool done = false;
};

ModuleState<ConsoleWait> g_wait;

bool IsPromptUnwanted() {
  const auto switches = ReadVariable<BoardItemControl>(kBoardItemControlVariable);
  return switches && switches->keep_post_prompt == 0;
}

void EFIAPI WaitForConsoleIn(EFI_EVENT, void*) {
  if (g_wait->done) return;
  if (System().ConIn != nullptr) {
    g_wait->done = true;
    g_wait->arrival.Close();
    SignalConsoleReadyGroup();
  } else if (!g_wait->arrival) {
    g_wait->arrival.WatchProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, WaitForConsoleIn, nullptr);
  }
}

}  // namespace

void ClearPostMessageLine() {
  if (IsHighResolutionScreen() || !IsPromptUnwanted()) return;
  DrawPromptLine(std::u16string(kPromptLength, u' '));
}

void ClearPostMessageImage() {
  Buffer file;
  if (!IsHighResolutionScreen() || !IsPromptUnwanted()) return;
  if (Failed(ReadFvFile(kHighResPromptFile, file))) return;
  ZeroBytes(Clip(file.bytes(), sizeof(bmp::FileHeader) + sizeof(bmp::InfoHeader)));
  DrawPromptImage(file.view());
}

void HandlePendingResetRequest() {
  auto* request = LocateProtocol<ResetRequestProtocol>();
  if (request == nullptr || std::exchange(request->requested, 0) == 0) return;
  Runtime().ResetSystem(EFI_RESET_TYPE{request->reset_type}, EFI_SUCCESS, 0, nullptr);
  Halt("the machine did not reset");
}

void SignalConsoleReadyGroup() {
  if (System().ConIn != nullptr) {
    SignalEventGroup(CONSOLE_READY_GROUP_GUID);
  } else {
    WaitForConsoleIn(nullptr, nullptr);
  }
}

void NotifyPostKeyProtocol() {
  if (auto* notify = LocateProtocol<PostKeyNotifyProtocol>()) notify->KeysChecked(notify, 0);
}

}  // namespace orvo
