// A module of the board that has things to ask. When the setup loads the defaults it opens one of
// each dialog, and when the setup has been left a message box. It logs "peer: NAME STATUS ANSWER".
#include "core/strings/hii_strings.h"
#include "platform/protocols/boot_manager.h"
#include "platform/protocols/post_end.h"
#include "platform/protocols/setup_services.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

// Kept in module state because the notifications come after ImageMain has returned.
struct Watches {
  Event defaults_loaded;
  Event setup_left;
};

ModuleState<Watches> g_watches;

const PostScreenProtocol& Screen() { return *LocateProtocol<PostScreenProtocol>(); }

// Serves as the notification for leaving the setup and also as the first dialog of
// OnDefaultsLoaded. The button starts as kNoButtonChosen, so the log shows when the box has set
// none.
void EFIAPI Ask(EFI_EVENT, void*) {
  uint8_t button = kNoButtonChosen;
  const EFI_STATUS status = Screen().DisplayMessageBox(u"Question", u"Keep the drive's settings?",
                                                       BoxType::kYesNo, &button);
  DebugPrint("peer: box %r %d\n", status, button);
}

// The hidden item in the middle makes the logged index telling: Friday is 2 if hidden items are
// counted and 1 if not.
void ShowMenu() {
  PopupMenuItem items[] = {{.text = StringId(Text::kMonday)},
                           {.text = PopupMenuItem::kNotShown},
                           {.text = StringId(Text::kFriday)}};
  uint16_t index = 0;
  const EFI_STATUS status = Screen().DisplayPopupMenu(nullptr, StringId(Text::kSelectFileSystem),
                                                      kNoString, items, std::size(items), &index);
  DebugPrint("peer: menu %r %d\n", status, index);
}

void AskForName() {
  char16_t name[9] = u"";
  // Passes 8 as the length for an array of 9, which leaves room for the terminator.
  const EFI_STATUS status = LocateProtocol<SetupServicesProtocol>()->OpenEditBox(
      nullptr, 0, 0, name, std::size(name) - 1);
  DebugPrint("peer: name %r %s\n", status, +name);
}

// Takes at least two seconds, 200 updates with 10 ms between them. The handle that the opening
// call stores in box goes to every later call.
void ShowProgress() {
  constexpr size_t kUpdates = 200;
  constexpr size_t kPauseMicroseconds = 10'000;
  using enum ProgressOperation;
  const ProgressBoxMember show = Screen().DisplayProgressBox;
  void* box = nullptr;
  show(kOpen, u"Drive", u"Copying the settings", nullptr, 0, &box, nullptr);
  for (size_t update = 0; update < kUpdates; ++update) {
    // Whole percent, so two updates share each value, and the last, 199, gives 99.
    show(kUpdate, nullptr, nullptr, nullptr, update * 100 / kUpdates, &box, nullptr);
    Boot().Stall(kPauseMicroseconds);
  }
  DebugPrint("peer: progress %r\n", show(kClose, nullptr, nullptr, nullptr, 0, &box, nullptr));
}

// The dialogs come one after another, as each call must return before the next is made.
void EFIAPI OnDefaultsLoaded(EFI_EVENT event, void* context) {
  Ask(event, context);
  ShowMenu();
  AskForName();
  ShowProgress();
}

}  // namespace

EFI_STATUS ImageMain() {
  g_watches->setup_left.WatchProtocol(SETUP_LEFT_GUID, Ask, nullptr);
  return g_watches->defaults_loaded.WatchProtocol(DEFAULTS_LOADED_GUID, OnDefaultsLoaded, nullptr);
}

}  // namespace orvo
