#include "setup_app/session/session.h"

#include "board/services/board_service.h"
#include "board/services/setup_services.h"
#include "core/boot/boot_menu.h"
#include "core/defaults/defaults_caches.h"
#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/hardware.h"
#include "core/hooks/hooks.h"
#include "core/passwords/password_checks.h"
#include "core/post/setup_pages.h"
#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/languages.h"
#include "core/strings/version_strings.h"
#include "core/variables/question_values.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/parse/formset_list.h"
#include "forms/parse/parse.h"
#include "platform/protocols/board_item_control.h"
#include "platform/protocols/boot_flow.h"
#include "platform/protocols/post_end.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/status_code.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/advanced/window.h"
#include "setup_app/dialogs/post_screen_members.h"
#include "setup_app/favorites/favorite_list.h"
#include "setup_app/session/entry_stamps.h"
#include "setup_app/session/gui_screen.h"
#include "setup_app/session/launch.h"
#include "setup_app/session/seams.h"
#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/update/update_page.h"
#include "setup_app/vy_mode/vy_mode.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kFullReset = 0x08;  // The board wants its power cycled.
constexpr uint8_t kResetNow = 0x06;

// What is seen until the modes exist.
constexpr PageDescriptor kBackdrop[] = {
    {{}, {}, LayoutType::kPage, {look::Filled{{0, 0, 1024, 786}, theme::kBlack}}},
};

struct Entry {
  Ref<PageNode> backdrop = BuildPage(kBackdrop);
  bool forms_read = false;
  bool modes_built = false;
  std::string language;
  VariableCache values;
};

SessionState<Entry> g_entry;

struct ThisBoot {
  bool setup_entered = false;
};

ModuleState<ThisBoot> g_boot;

EFI_STATUS ReadForms() {
  g_entry->forms_read = true;
  if (const EFI_STATUS status = ParseAllForms(); Failed(status)) return status;
  RunAllControlCallbacks(EFI_BROWSER_ACTION_FORM_OPEN);
  EFI_STATUS status = LoadDefaultBootOrders();
  if (!Failed(status)) status = LoadVariableCache(&Caches().standard_defaults);
  if (!Failed(status)) RunAllControlCallbacks(EFI_BROWSER_ACTION_RETRIEVE);
  FreeVariableSnapshot();
  StampEntry(EntryStage::kFormsParsed);
  return status;
}

void KeepValuesAtEntry() {
  g_entry->values.clear();
  for (VariableIndex index = 0; index < Caches().edited.size(); ++index) {
    g_entry->values.push_back(CopyCachedVariable(index));
  }
}

EFI_STATUS BuildModes() {
  if (const EFI_STATUS status = ReadForms(); Failed(status)) return status;
  KeepEntryLanguage();
  CallHook(HOOK_SETUP_PAGES_INIT, FilterSetupPages);
  CallHook(HOOK_SETUP_ENTERED);
  if (const std::optional<VariableIndex> mark = FindVariableByKey()) {
    WriteCachedValue(*mark, 0, BytesOf(uint16_t{0}));
  }
  KeepValuesAtEntry();
  InitBoardFeatures();
  BuildVyModePage();
  if (!BuildAdvancedModeTabs()) return EFI_NOT_FOUND;
  LoadFavorites();
  g_entry->modes_built = true;
  return EFI_SUCCESS;
}

// A driver that has sent its own forms wants those seen, and the dashboard shows none.
bool StartsInVyMode() {
  if (Selection() || IsAtUserLevel()) return false;
  const auto* setup = FindVariableBuffer<SetupVariable>(kSetupVariable);
  return setup != nullptr && setup->start_in_vy_mode != 0;
}

EFI_STATUS SelectBootDevice() {
  const auto* screen = LocateProtocol<PostScreenProtocol>();
  return screen != nullptr ? AskForBootEntry(screen->DisplayPopupMenu) : EFI_UNSUPPORTED;
}

// False when the user has chosen nothing, and POST is to go on with the boot order.
bool RunGuiBootMenu() {
  Engine().EnterSetupRequested = false;
  if (Failed(SelectBootDevice())) return false;
  RunOutsideSetup([] {
    CallHook(HOOK_BOOT_MENU_SELECTION, BootSelectedEntry);
    return EFI_SUCCESS;
  });
  return true;
}

EFI_STATUS StartGui() {
  const GuiSeams seams;
  const GraphicalPostScreen post_screen;
  OpenPage(*g_entry->backdrop);
  if (Engine().PostState == PostState::kBootMenu && !RunGuiBootMenu()) return EFI_SUCCESS;
  Engine().EnterSetupRequested = false;
  Engine().PostState = PostState::kInSetup;
  if (!IsUpdateBoot()) {
    if (const EFI_STATUS status = EnterGui(); Failed(status)) return status;
    StampEntry(EntryStage::kPagesBuilt);
  }
  if (IsUpdateBoot() || ReadVariable<uint8_t>(kEnterVyUpdate) == 1) {
    RunVyFlash();
  } else {
    // What the loop's first turn would do; the stamp wants to follow it.
    CGuiApplication::Instance().PaintNow();
    StampEntry(EntryStage::kFirstFrame);
  }
  CGuiApplication::Instance().Run();
  return EFI_SUCCESS;
}

void ResetPlatform() {
  CallHook(HOOK_BEFORE_RESET);
  if (ReadPort(kResetControlPort) & kFullReset) {
    WritePort(kResetControlPort, kFullReset | kResetNow);
  } else {
    Runtime().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  }
}

EFI_STATUS RunGraphicalSetup() {
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (graphics == nullptr) return EFI_NOT_FOUND;
  // The password is asked for on the text screen, so this comes before the mode is set.
  PrepareBootMenu();
  StampEntry(EntryStage::kBootOptionsRead);

  EFI_STATUS status = OpenGuiScreen(*graphics);
  if (!Failed(status)) status = StartGui();
  const bool forms_read = g_entry->forms_read;
  StopGui();
  if (forms_read) ReleaseEngineResources(EFI_SUCCESS);
  // A driver that showed its forms through SendForm and asked to be told resets by itself.
  const bool caller_resets = Selection() && Selection()->caller_resets;
  if (Engine().DefaultsLoadedFlag && !caller_resets) ResetPlatform();
  return status;
}

void ChangeLanguage(std::string_view code) {
  if (code.empty() || code == CurrentLanguage()) return;
  SetCurrentLanguage(code);
  if (g_entry->modes_built) RewriteVyModeStrings();
  RefreshMainViews();
}

}  // namespace

EFI_STATUS EnterGraphicalSetup() {
  StampEntry(EntryStage::kBegun);
  ClosePostTimer();
  Engine().InSetup = true;
  UpdateVersionString();
  const EFI_STATUS status = RunGraphicalSetup();
  Engine().InSetup = false;
  return status;
}

void BeforeSetupEntry() {
  if (std::exchange(g_boot->setup_entered, true)) return;
  SignalProtocolEvent(SETUP_ENTER_GUID);
  CallHook(HOOK_BEFORE_SETUP, CheckAdminPassword);
  const PostState state = Engine().PostState;
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (graphics != nullptr && (state == PostState::kEnteringSetup || state == PostState::kInSetup)) {
    SetGopMode1024(*graphics);
  }
  SignalProtocolEvent(SETUP_ENTER_GUID);
  ReportStatusCode(EFI_PROGRESS_CODE, EFI_SW_DXE_BS_PC_USER_SETUP);
}

EFI_STATUS EnterGui() {
  if (const auto switches = ReadVariable<BoardItemControl>(kBoardItemControlVariable)) {
    Session().hide_top_bar_picture = switches->hide_top_bar_picture != 0;
  }
  if (!g_entry->modes_built) {
    OpenPage(*g_entry->backdrop);
    if (const EFI_STATUS status = BuildModes(); Failed(status)) return status;
  }
  SelectFormById(main_form::kMain);
  // The window is made when it is first shown, which need not be now.
  if (StartsInVyMode()) {
    EnterVyMode();
  } else {
    ShowAdvancedWindow();
  }
  return EFI_SUCCESS;
}

void ResetGuiSession() { ChangeLanguage(g_entry->language); }

void KeepEntryLanguage() { g_entry->language = CurrentLanguage(); }

void FollowStoredLanguage() { ChangeLanguage(TextInField<char>(CachedBytes(var::kLanguage))); }

VariableCache& ValuesAtEntry() { return g_entry->values; }

}  // namespace orvo
