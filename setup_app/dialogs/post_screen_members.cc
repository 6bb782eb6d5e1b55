#include "setup_app/dialogs/post_screen_members.h"

#include <utility>

#include "platform/uefi/protocol.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/dialogs/popup_menu.h"
#include "setup_app/dialogs/progress_box.h"

namespace orvo {
namespace {

template <typename... Arguments>
EFI_STATUS EFIAPI DoNothing(Arguments...) {
  return EFI_SUCCESS;
}

}  // namespace

GraphicalPostScreen::GraphicalPostScreen()
    : protocol_(LocateProtocol<PostScreenProtocol>()),
      idle_{.DisplayMessageBox = ShowTextMessageBox,
            .InitProgressBar = DoNothing,
            .StepProgressBar = DoNothing,
            .DisplayPopupMenu = ShowPopupMenu,
            .DisplayProgressBox = ShowProgressBox} {
  SwapMembers();
}

void GraphicalPostScreen::SwapMembers() {
  if (protocol_ == nullptr) return;
  std::swap(protocol_->DisplayMessageBox, idle_.DisplayMessageBox);
  std::swap(protocol_->InitProgressBar, idle_.InitProgressBar);
  std::swap(protocol_->StepProgressBar, idle_.StepProgressBar);
  std::swap(protocol_->DisplayPopupMenu, idle_.DisplayPopupMenu);
  std::swap(protocol_->DisplayProgressBox, idle_.DisplayProgressBox);
}

}  // namespace orvo
