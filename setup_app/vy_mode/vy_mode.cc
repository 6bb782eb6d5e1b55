/*
 * Assembles the VY Mode page from its cards and handles entering, leaving and reloading it.
 * BuildVyModePage makes the page and records it in g_page and in the session, through which the
 * cards find their nodes. Entering reloads the cards, opens the page and then reads the sensors;
 * leaving stores the performance mode and the boot order before the advanced window comes up.
 */
#include "setup_app/vy_mode/vy_mode.h"

#include "board/fans/fan_control.h"
#include "board/tuning/performance_mode.h"
#include "core/passwords/password_checks.h"
#include "setup_app/advanced/window.h"
#include "setup_app/bars/bar_buttons.h"
#include "setup_app/bars/mode_frame.h"
#include "setup_app/dialogs/action_table.h"
#include "setup_app/dialogs/boot_device_popup.h"
#include "setup_app/hotkey_table.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/vy_mode/boot_priority_bar.h"
#include "setup_app/vy_mode/cards.h"
#include "setup_app/vy_mode/inventory.h"
#include "setup_app/vy_mode/memory_profile_selector.h"
#include "setup_app/vy_mode/mini_chart.h"
#include "setup_app/vy_mode/performance_selector.h"
#include "setup_app/vy_mode/readings.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kRoot };

// clang-format off
constexpr PageDescriptor kGround[] = {
    {Node::kRoot, {}, kPage, {look::kWholeScreen, property::kKeepTab(true)},
     {.on_tick = RefreshVyModeInfoItem}},
    {{}, Node::kRoot, kImagePanel, {look::kGround}},
};

constexpr PageDescriptor kBootMenuButton{
    {},
    Node::kRoot,
    kButton,
    {right_column::kBootMenuButton, property::kCornerRadius(theme::kCardRadius)},
    {.text = Text::kVyBootMenuButton, .on_activate = OpenBootMenuPopup}};
// clang-format on

void OnVyF5Button() { OpenLoadDefaultsDialog(); }

void OnVyF10Button() { OnF10Key(); }

constexpr PageDescriptor kTopButtons[] = {
    BarButtonLine(Image::kLanguage, kVyLanguageButton),
    BarButtonLine(Image::kSearch, kSearchButton),
    BarButtonLine(Image::kLighting, kVyLightingButton, BarButton::kLighting),
};

constexpr PageDescriptor kBottomButtons[] = {
    BarButtonLine(Image::kLoadDefaults,
                  {.text = Text::kVyDefaultsButton, .on_activate = OnVyF5Button}),
    BarButtonLine(Image::kSaveAndExit, {.text = Text::kVySaveButton, .on_activate = OnVyF10Button}),
    BarButtonLine(Image::kAdvancedMode,
                  {.text = Text::kVyAdvancedModeButton, .on_activate = LeaveVyMode}),
    BarButtonLine(Image::kFaq, kVyFaqButton),
};

SessionState<Ref<PageNode>> g_page;

// False as well before the page has been built.
bool IsCurrentPage() { return *g_page && Session().current_page == g_page->get(); }

// The arrows and Tab go round the controls in this order.
Ref<PageNode> BuildVyModeItems() {
  // The ground comes first, because the boot menu button names its root as parent.
  Ref<PageNode> page = BuildPage(kGround);
  BuildInventoryCards(*page);
  BuildVyModeInfoItems(*page);
  BuildMemoryProfileSelector(*page);
  BuildMiniFanChart(*page);
  BuildPerformanceSelector(*page);
  BuildBootPriorityCard(*page);
  AppendNodes(*page, kBootMenuButton);
  AppendModeFrame(*page, Text::kVyModeTitle, kTopButtons, kBottomButtons);
  BuildVyFaqPopup(*page);
  // The bottom bar is part of the frame, so this has to follow AppendModeFrame.
  ApplyPropertyTable(NodeOf(*page, FrameNode::kBottomButtons), Properties{property::kNoWrap(true)});
  return page;
}

}  // namespace

void BuildVyModePage() {
  // This takes the settings as they are now for the mode's own.
  CheckPerformanceModeOverride();
  *g_page = BuildVyModeItems();
  // NodeOfVyMode goes through this pointer. Until it is set, the cards' functions that show
  // something cannot be called, and the build functions work on the page they are given.
  Session().vy_mode_page = g_page->get();
}

void EnterVyMode() {
  if (IsAtUserLevel()) return;
  // Done before the page opens, so that it comes up with present values. The readings follow the
  // opening, since the chart and the fan icons are reached through their widgets.
  ReloadVyMode();
  OpenPage(**g_page);
  RefreshAllVyModeInfoItems();
}

void LeaveVyMode() {
  AnimateFanIcons(false);
  // Must precede the change of window: once another page is current, StoreVyChoices does nothing.
  StoreVyChoices();
  ShowAdvancedWindow();
}

// While neither mode is shown, the key has no effect.
void OnF7Key() {
  if (IsAdvancedModeShown()) {
    EnterVyMode();
  } else if (IsVyModeShown()) {
    LeaveVyMode();
  }
}

void StoreVyChoices() {
  if (!IsCurrentPage()) return;
  StorePerformanceMode();
  CommitVyBootOrder();
}

// Does nothing before the page is built. A performance mode or boot order that was chosen but not
// stored is replaced by the present one.
void ReloadVyMode(bool from_defaults) {
  if (!*g_page) return;
  BuildBootPriorityBar();
  ShowMemoryProfile(from_defaults);
  CheckPerformanceModeOverride();
  // Reading comes before showing, which displays only what g_selector holds.
  ReadPerformanceMode();
  ShowPerformanceMode();
  // The chart copies the live fan record, so that is loaded first.
  LoadFanConfig();
  RefreshMiniFanChart();
  MarkNodeDirty(**g_page);
}

void RewriteVyModeStrings() {
  // The labels are part of these strings, so a change of language has to write them anew.
  WriteInventoryStrings();
  RereadVyModeInfoItems();
}

}  // namespace orvo
