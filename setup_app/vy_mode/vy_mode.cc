#include "setup_app/vy_mode/vy_mode.h"

#include "board/fans/fan_control.h"
#include "board/tuning/performance_mode.h"
#include "setup_app/advanced/window.h"
#include "setup_app/bars/bar_buttons.h"
#include "setup_app/dialogs/action_table.h"
#include "setup_app/dialogs/boot_device_popup.h"
#include "setup_app/dialogs/date_time_popup.h"
#include "setup_app/hotkey_table.h"
#include "setup_app/search/search_page.h"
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
using look::Filled;
using look::Icon;
using look::kBarButton;

enum class Node { kRoot, kTopBar, kWordmark, kTopButtons, kBottomButtons };

// clang-format off
constexpr PageDescriptor kGround[] = {
    {Node::kRoot, {}, kPage, {look::kWholeScreen, property::kKeepTab(true)},
     {.on_tick = RefreshVyModeInfoItem}},
    {{}, Node::kRoot, kImagePanel, {look::kGround}},
    {{}, Node::kRoot, kImagePanel, {Filled{{0, 700, 1024, 68}, theme::kBar}}},
    {{}, Node::kRoot, kImagePanel, {Filled{{0, 700, 1024, 1}, theme::kHairline}}},
    {{}, Node::kRoot, kStaticText, {Box{0, 738, 1024, 24}, look::kCaption, look::kCentered},
     {.text = Text::kVersionLine}},
};
// clang-format on

// They come after the cards on the way of the focus.
// clang-format off
constexpr PageDescriptor kButtons[] = {
    {{}, Node::kRoot, kButton,
     {Box{727, 642, 289, 52}, property::kCornerRadius(theme::kCardRadius)},
     {.text = Text::kVyBootMenuButton, .on_activate = OpenBootMenuPopup}},

    {Node::kBottomButtons, Node::kRoot, kHorizontalList,
     {Box{12, 708, 1000, 29}, HorizontalList{.gap = theme::kPadding}, property::kNoWrap(true)}},
    {{}, Node::kBottomButtons, kButton, {kBarButton, Icon{Image::kLoadDefaults}},
     {.text = Text::kVyDefaultsButton, .on_activate = OpenLoadDefaultsDialog}},
    {{}, Node::kBottomButtons, kButton, {kBarButton, Icon{Image::kSaveAndExit}},
     {.text = Text::kVySaveButton, .on_activate = OnF10Key}},
    {{}, Node::kBottomButtons, kButton, {kBarButton, Icon{Image::kAdvancedMode}},
     {.text = Text::kVyAdvancedModeButton, .on_activate = LeaveVyMode}},
    {{}, Node::kBottomButtons, kButton, {kBarButton, Icon{Image::kFaq}}, kFaqButton},

    {Node::kTopBar, Node::kRoot, kPage, {Box{0, 0, 1024, 80}}},
    {Node::kWordmark, Node::kTopBar, kImagePanel, {look::kWordmark}},
    {{}, Node::kTopBar, kStaticText,
     {Box{126, 12, 600, 26}, look::kBody, property::kTextColor.normal(theme::kLabelText)},
     {.text = Text::kVyModeTitle}},
    {{}, Node::kTopBar, kClock, {Box{14, 43, 170, 36}}, {.on_activate = OpenDateTimePopup}},
    {{}, Node::kTopBar, kImagePanel, {Filled{{202, 49, 1, 24}, theme::kHairline}}},
    {Node::kTopButtons, Node::kTopBar, kHorizontalList,
     {Box{208, 49, 816, 24}, HorizontalList{.gap = theme::kGap}, property::kNoWrap(true)}},
    {{}, Node::kTopButtons, kButton, {kBarButton, Icon{Image::kLanguage}}, kLanguageButton},
    {{}, Node::kTopButtons, kButton, {kBarButton, Icon{Image::kSearch}},
     kSearchButton},
    {BarButton::kLighting, Node::kTopButtons, kButton, {kBarButton, Icon{Image::kLighting}},
     kLightingButton},
};
// clang-format on

SessionState<Ref<PageNode>> g_page;

bool IsCurrentPage() { return *g_page && Session().current_page == g_page->get(); }

Ref<PageNode> BuildVyModeItems() {
  Ref<PageNode> page = BuildPage(kGround);
  BuildInventoryCards(*page);
  BuildVyModeInfoItems(*page);
  BuildMemoryProfileSelector(*page);
  BuildMiniFanChart(*page);
  BuildPerformanceSelector(*page);
  BuildBootPriorityCard(*page);
  AppendNodes(*page, kButtons);
  if (Session().hide_top_bar_picture) RemovePageDescriptors(*page, {Node::kWordmark});
  return page;
}

}  // namespace

void BuildVyModePage() {
  // This takes the settings as they are now for the mode's own.
  CheckPerformanceModeOverride();
  *g_page = BuildVyModeItems();
  Session().vy_mode_page = g_page->get();
}

void EnterVyMode() {
  ReloadVyMode();
  OpenPage(**g_page);
  RefreshAllVyModeInfoItems();
}

void LeaveVyMode() {
  AnimateFanIcons(false);
  StoreVyChoices();
  ShowAdvancedWindow();
}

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

void ReloadVyMode(bool from_defaults) {
  if (!*g_page) return;
  BuildBootPriorityBar();
  ShowMemoryProfile(from_defaults);
  CheckPerformanceModeOverride();
  ReadPerformanceMode();
  ShowPerformanceMode();
  LoadFanConfig();
  RefreshMiniFanChart();
  MarkNodeDirty(**g_page);
}

}  // namespace orvo
