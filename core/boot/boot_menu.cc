#include "core/boot/boot_menu.h"

#include "core/boot/boot_entries.h"
#include "core/boot/enumeration.h"
#include "core/boot/launch.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/seams/graphical_setup.h"
#include "core/strings/hii_strings.h"
#include "core/strings/shared_strings.h"
#include "core/text_screen/text_screen.h"
#include "core/text_ui/frame_layout.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/boot_manager.h"
#include "platform/uefi/protocol.h"

namespace orvo {

EFI_STATUS PrepareBootMenu() {
  CompleteLoadOptions();
  Gui().BeforeSetupEntry();
  WriteCount(kBootNowCount, CountBootEntries());
  const EFI_STATUS status = LoadVariableCache(&Caches().standard_defaults);
  if (!Failed(status)) SetScreenGeometry(kLargestTextGeometry);
  return status;
}

std::vector<BootMenuEntry> BootMenuEntries() {
  std::vector<BootMenuEntry> entries;
  for (size_t index = 0, count = CountBootEntries(); index < count; ++index) {
    const std::optional<std::u16string_view> name = GetBootEntryName(index);
    if (name && !IsBootEntryDisabled(index)) entries.push_back({std::u16string(*name), index});
  }
  return entries;
}

EFI_STATUS AskForBootEntry(PopupMenuMember show_menu) {
  const std::vector<BootMenuEntry> entries = BootMenuEntries();
  std::vector<PopupMenuItem> items;
  for (const BootMenuEntry& entry : entries) {
    items.push_back({.text = SharedStringId(OwnPackage(), entry.name)});
  }
  items.push_back({.text = StringId(Text::kEnterSetup)});

  Engine().BootMenuSelection.reset();
  uint16_t chosen = 0;
  const EFI_STATUS status =
      show_menu(OwnPackage(), StringId(Text::kSelectBootDevice), StringId(Text::kBootMenuLegend),
                items.data(), static_cast<uint16_t>(items.size()), &chosen);
  if (status == EFI_ABORTED) CallHook(HOOK_PROCEED_TO_BOOT);
  if (Failed(status)) return status;
  if (chosen < entries.size()) {
    Engine().BootMenuSelection = entries[chosen].index;
  } else {
    Engine().EnterSetupRequested = true;
  }
  return status;
}

void BootSelectedEntry() {
  const std::optional<size_t> chosen = Engine().BootMenuSelection;
  if (Engine().EnterSetupRequested || !chosen) return;
  BootNowByIndex(*chosen);
  for (size_t index = 0; index < CountBootEntries(); ++index) {
    if (index != *chosen && !IsBootEntryDisabled(index)) BootNowByIndex(index, BootChoice::kInTurn);
  }
}

void MarkBbsPopupCalled() {
  WriteVariable(kBbsPopupCalled, kVolatileBootOnly, BytesOf(kBbsPopupCalledMark));
  BootSelectedEntry();
}

void BootMenuPopupHandler() {
  const auto* screen = LocateProtocol<PostScreenProtocol>();
  if (screen == nullptr) return;
  ClearTextScreen();
  SelectFrameLayout();
  AskForBootEntry(screen->DisplayPopupMenu);
  Engine().BootFlowValue = BOOT_FLOW_NORMAL;
  WriteBootFlow(BOOT_FLOW_NORMAL);
}

}  // namespace orvo
