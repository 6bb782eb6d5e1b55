#include "core/post/boot_flow_table.h"

#include <algorithm>
#include <memory>

#include "core/boot/launch.h"
#include "core/engine/engine_state.h"
#include "core/image/bmp.h"
#include "core/logo/image_drawing.h"
#include "core/passwords/password_variable.h"
#include "core/post/hot_keys.h"
#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "core/text_screen/text_screen.h"
#include "core/text_ui/message_box_control.h"
#include "platform/protocols/post_end.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

// EFI_UNSUPPORTED from the table keeps the system in setup. From a program or another driver it is
// only a failure, and must not do that.
EFI_STATUS FromOutside(EFI_STATUS status) {
  return status == EFI_UNSUPPORTED ? EFI_LOAD_ERROR : status;
}

EFI_STATUS DrawSuppliedImage(const BootFlowEntry&) {
  BootFlowImageProtocol* supplier = nullptr;
  if (const EFI_STATUS status = LocateProtocol(supplier); Failed(status)) return status;
  size_t x = 0;
  size_t y = 0;
  const uint8_t* file = nullptr;
  size_t size = 0;
  if (const EFI_STATUS status = supplier->GetImage(&x, &y, &file, &size); Failed(status)) {
    return FromOutside(status);
  }
  if (Bitmap image; file != nullptr && !Failed(DecodeBmpImage({file, size}, image))) {
    DrawBltImage(image,
                 {ImageAlignment::kAtOffsets, static_cast<intptr_t>(x), static_cast<intptr_t>(y)});
  }
  return FromOutside(supplier->Release());
}

EFI_STATUS BootHotKeyOption(const BootFlowEntry&) {
  if (!LastHotKey().option) return EFI_NOT_FOUND;
  return FromOutside(BootOptionByNumber(*LastHotKey().option, {}, BootChoice::kChosen));
}

EFI_STATUS RunHotKeyHandlerCallback(const BootFlowEntry& entry) {
  return LastHotKey().callback != nullptr ? FromOutside(LastHotKey().callback(entry)) : EFI_SUCCESS;
}

EFI_STATUS EnterBootMenuCallback(const BootFlowEntry&) {
  EngineState& engine = Engine();
  const PasswordState passwords = PasswordStateBits();
  const bool is_user = !passwords.administrator || engine.AccessLevel == Access::kUser;
  if (passwords.user && is_user) return EFI_SUCCESS;
  engine.PostState = PostState::kBootMenu;
  engine.EnterSetupRequested = true;
  return EFI_SUCCESS;
}

EFI_STATUS SetFirstOptionOnlyFlow(const BootFlowEntry&) {
  Engine().BootFlowValue = BOOT_FLOW_FIRST_OPTION_ONLY;
  return EFI_SUCCESS;
}

constexpr BootFlowPage kStartPage{kMainFormsetClass, 0, main_form::kMain};

// Classes of other drivers' formsets, whose first form a boot flow opens; what their pages show
// is those drivers' own.
enum OtherFormsetClass : uint16_t {
  kPageF00CClass = 0xF00C,
  kPage40Class = 0x40,
  kPage79Class = 0x79,
};
constexpr uint16_t kFirstForm = 1;

constexpr BootFlowEntry kBootFlows[] = {
    {.value = BOOT_FLOW_NORMAL},
    {.value = BOOT_FLOW_FLASH_UPDATE, .page = kStartPage},
    {.value = BOOT_FLOW_SETUP_REQUEST, .page = kStartPage},
    {.value = BOOT_FLOW_PAGE_F00C,
     .page = {kPageF00CClass, 0, kFirstForm},
     .forces_setup = true,
     .removable_media_fallback = true},
    {.value = BOOT_FLOW_PAGE_40,
     .page = {kPage40Class, 0, kFirstForm},
     .removable_media_fallback = true},
    {.value = BOOT_FLOW_PAGE_79,
     .page = {kPage79Class, 0, kFirstForm},
     .removable_media_fallback = true},
    {.value = BOOT_FLOW_ENTER_SETUP, .page = kStartPage, .removable_media_fallback = true},
    {.value = BOOT_FLOW_DRAW_IMAGE, .callback = DrawSuppliedImage},
    {.value = BOOT_FLOW_HOT_KEY, .callback = BootHotKeyOption},
    {.value = BOOT_FLOW_BOOT_MENU, .callback = EnterBootMenuCallback},
    {.value = BOOT_FLOW_HOT_KEY_HANDLER, .callback = RunHotKeyHandlerCallback},
    {.value = BOOT_FLOW_NO_SETUP, .retries = true, .leaves_setup = true},
    {.value = BOOT_FLOW_FIRST_OPTION_ONLY,
     .removable_media_fallback = true,
     .leaves_setup = true,
     .callback = SetFirstOptionOnlyFlow},
};

const BootFlowEntry* CurrentEntry() {
  BootFlow flow = ReadVariable<BootFlow>(kTpmBootFlowVariable).value_or(BOOT_FLOW_NORMAL);
  if (flow == BOOT_FLOW_NORMAL) flow = ReadBootFlow();
  const BootFlowEntry* entry = std::ranges::find(kBootFlows, flow, &BootFlowEntry::value);
  return entry != std::end(kBootFlows) ? entry : nullptr;
}

bool HasPage(const BootFlowEntry& entry) { return entry.page.formset_class != 0; }

void SelectBootFlowPage(const BootFlowEntry& entry) {
  const EngineTables& tables = Tables();
  for (uint32_t index = 0; index < tables.pages.size(); ++index) {
    const PageRecord& page = tables.pages[index];
    if (page.form_id != entry.page.form || page.formset >= tables.formset_ids.size()) continue;
    const FormsetIdRecord& formset = tables.formset_ids[page.formset];
    if (formset.formset_class == entry.page.formset_class &&
        formset.subclass == entry.page.subclass) {
      Engine().EnterSetupRequested = true;
      Engine().BootFlowStartPage = index;
      return;
    }
  }
}

// A message with a time-out, for as long as the time-out runs.
struct BootFlowMessage {
  MessageBoxControl box;
  Event timer;
};

ModuleState<std::unique_ptr<BootFlowMessage>> g_message;

// The timer goes with the box: an event may be closed in its own notify function.
void EFIAPI CloseBootFlowMessage(EFI_EVENT, void*) {
  const ScreenLock lock;
  g_message->reset();
}

// The box waits for no key. Without a time-out it stays on the screen until something draws over
// it, and nothing needs to be kept.
void ShowBootFlowMessage(const BootFlowEntry& entry) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = System().ConOut;
  if (console == nullptr) return;
  SetScreenMode(ScreenMode::kText);
  console->Reset(console, false);
  SetScreenGeometry(ConsoleGeometry().value_or(kFallbackTextGeometry));
  ClearTextScreen();
  // A message of the first dispatch that is still shown goes before the second is drawn.
  CloseBootFlowMessage(nullptr, nullptr);

  std::unique_ptr<BootFlowMessage> message(new (std::nothrow) BootFlowMessage);
  const std::u16string text = TextOf(OwnPackage(), entry.message);
  if (!message || Failed(message->box.Open({.message = text}, BoxType::kNoButtons))) return;
  message->box.SetStaysOnScreen(entry.message_seconds == 0);
  message->box.Draw();
  if (entry.message_seconds == 0 ||
      Failed(CreateTimerEvent(message->timer, CloseBootFlowMessage, nullptr, TimerRelative,
                              Seconds(entry.message_seconds)))) {
    return;
  }
  const ScreenLock lock;
  *g_message = std::move(message);
}

}  // namespace

EFI_STATUS DispatchBootFlow() {
  const BootFlowEntry* entry = CurrentEntry();
  if (entry == nullptr) return EFI_SUCCESS;
  const EFI_STATUS status = entry->callback != nullptr ? entry->callback(*entry) : EFI_SUCCESS;
  if (entry->message != 0) ShowBootFlowMessage(*entry);
  if (HasPage(*entry)) SelectBootFlowPage(*entry);
  if (entry->leaves_setup) {
    Engine().EnterSetupRequested = false;
    return EFI_NOT_STARTED;
  }
  return entry->forces_setup ? EFI_UNSUPPORTED : status;
}

EFI_STATUS FinishBootFlow() {
  const BootFlowEntry* entry = CurrentEntry();
  if (entry == nullptr) return EFI_SUCCESS;
  if (HasPage(*entry)) {
    SelectBootFlowPage(*entry);
    return EFI_NOT_STARTED;
  }
  if (entry->removable_media_fallback) {
    BootFromFileSystems(EFI_REMOVABLE_MEDIA_FILE_NAME);
    SignalProtocolEvent(BEFORE_SHELL_GUID);
    BootFvFile(kShellFile);
  }
  return entry->retries ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}

}  // namespace orvo
