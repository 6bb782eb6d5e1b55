/*
 * Builds the Advanced Mode window from constant tables and shows the help of the row that has the
 * focus. BuildAdvancedWindow has to run first, since the other functions reach the nodes through
 * the window state that it fills. The tabs are put into its holder from outside, by way of
 * NodeOfWindow, and the root's handlers pass ticks, showing and Esc on to the tab code. A change
 * of focus comes in through ShowRowHelp, which records the row; the help line and its icon then
 * ask for the text themselves when they are refreshed.
 */
#include "setup_app/advanced/window.h"

#include "core/passwords/password_checks.h"
#include "core/strings/hii_strings.h"
#include "forms/questions/accessors.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/bars/bar_buttons.h"
#include "setup_app/bars/mode_frame.h"
#include "setup_app/changes/change_pages.h"
#include "setup_app/fans/fan_page.h"
#include "setup_app/favorites/favorites_editor.h"
#include "setup_app/rows/kept_texts.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/vy_mode/vy_mode.h"
#include "toolkit/application/deferred_call.h"

namespace orvo {
namespace {

using Node = WindowNode;
using enum LayoutType;
using look::Filled;

// The help of about a page of rows, which the focus mostly moves among.
constexpr uint8_t kKeptHelpLines = 16;

std::u16string HelpOfShownRow();
DisplayValue HelpLine() { return HelpOfShownRow(); }
// The same text decides both nodes, so the icon goes whenever the line is empty, also for a
// focused row that has no help.
ControlState HelpIconState() {
  return HelpOfShownRow().empty() ? ControlState::kHidden : ControlState::kNormal;
}

// clang-format off
// Tab goes round the tabs, the bottom bar and the top bar.
constexpr PageDescriptor kWindow[] = {
    {Node::kRoot, {}, kPage,
     {look::kWholeScreen, property::kNavigationMode(NavigationMode::kSiblings)},
     {.on_tick = TickCurrentTab, .on_show = ReopenCurrentTab, .on_escape = LeaveCurrentTab}},
    {{}, Node::kRoot, kImagePanel, {look::kGround}},
    {{}, Node::kRoot, kImagePanel, {Filled{{0, 110, 837, 1}, theme::kHairline}}},
    {{}, Node::kRoot, kImagePanel, {Filled{{0, 584, 837, 1}, theme::kHairline}}},

    {Node::kTabArea, Node::kRoot, kSetupPage,
     {Box{0, 81, 1024, 607}, property::kClipChildren(true)}},
    {Node::kFormStrip, Node::kTabArea, kHorizontalList,
     {Box{6, 0, 814, 29}, property::kActivateFocusedItem(true), property::kLinkMarking(true)}},
    {Node::kTabHolder, Node::kTabArea, kPage,
     {Box{0, 30, 837, 466}, property::kClipChildren(true)}},
    {Node::kHelpIcon, Node::kTabArea, kImagePanel,
     {Box{22, 516, 16, 16}, property::kImage.normal(Image::kHelp),
      property::kKeepProportions(true)},
     {.get_state = HelpIconState}},
    {Node::kHelpLine, Node::kTabArea, kStaticText,
     {Box{48, 516, 756, 16}, look::kLabel, look::kParagraph, property::kAutoHeight(true),
      property::kKeptDrawings(kKeptHelpLines)},
     {.get_value = HelpLine}},

    {Node::kMonitorPanel, Node::kRoot, kPage, {Box{844, 80, 180, 608}}},
};
// clang-format on

enum class Shortcut { kVyMode, kFanControl };

// In both button tables an id is passed just for the buttons that DisableAdministratorsButtons has
// to find again.
constexpr PageDescriptor kTopButtons[] = {
    BarButtonLine(Image::kLanguage, kLanguageButton),
    BarButtonLine(Image::kFavorites, kFavoritesButton),
    BarButtonLine(Image::kFanControl,
                  {.text = Text::kFanControlButton,
                   .on_activate = OpenZFanPage,
                   .on_hover = Tooltip<Text::kFanControlTooltip>},
                  Shortcut::kFanControl),
    BarButtonLine(Image::kSearch, kSearchButton),
    BarButtonLine(Image::kLighting, kLightingButton, BarButton::kLighting),
};

void OnVyModeButton() { EnterVyMode(); }

constexpr PageDescriptor kBottomButtons[] = {
    BarButtonLine(Image::kLastModified,
                  {.text = Text::kLastModifiedButton, .on_activate = OpenLastModifiedPage}),
    BarButtonLine(Image::kVyMode, {.text = Text::kVyModeButton, .on_activate = OnVyModeButton},
                  Shortcut::kVyMode),
    BarButtonLine(Image::kHotKeys, kHotkeysButton),
    BarButtonLine(Image::kFaq, kFaqButton),
};

void BlankHelpOfLeftRow();

struct Window {
  // The one strong reference here: it keeps the tree alive that the weak ones below point into.
  Ref<PageNode> page;
  WeakRef<PageNode> help_icon;
  WeakRef<PageNode> help_line;
  // The row whose help the line shows, while it shows one.
  WeakRef<PageNode> help_row;
  // Can still be true after help_row has become null, as rows are removed with their form; readers
  // test both.
  bool shows_row_help = false;
  // A row that loses the focus mostly hands it to another in the same turn, whose help then
  // replaces its own: the line is blanked at the end of the turn only if none did.
  CDeferredCall blank_help{BlankHelpOfLeftRow};
};

SessionState<Window> g_window;

// The bars must have been appended to the page already, as the buttons are looked up by id in its
// tree.
void DisableAdministratorsButtons(PageNode& page) {
  for (PageNode* button : {&NodeOf(page, Shortcut::kVyMode), &NodeOf(page, Shortcut::kFanControl),
                           &NodeOf(page, BarButton::kLighting)}) {
    button->item.state = ControlState::kDisabled;
  }
}

// Read whenever the line is updated, so that it follows the language as every other text does.
std::u16string HelpOfShownRow() {
  const PageNode* row = g_window->shows_row_help ? g_window->help_row.get() : nullptr;
  return row != nullptr && row->item.control != nullptr ? QuestionHelp(*row->item.control) : u"";
}

void ShowHelp() {
  RefreshNodes(*g_window->help_line);
  RefreshNodes(*g_window->help_icon);
}

// When row A hands the focus to row B, A's leaving clears the flag and posts this call, and B's
// entering sets the flag again, so nothing is done here. With no B the flag is still false, and
// the refresh finds an empty text.
void BlankHelpOfLeftRow() {
  if (!g_window->shows_row_help) ShowHelp();
}

}  // namespace

void BuildAdvancedWindow() {
  const Ref<PageNode> page = BuildPage(kWindow);
  AppendModeFrame(*page, Text::kAdvancedModeTitle, kTopButtons, kBottomButtons);
  BuildFaqPopup(*page);
  if (IsAtUserLevel()) DisableAdministratorsButtons(*page);
  Window& window = *g_window;
  window.page = page;
  window.help_icon = &NodeOf(*page, Node::kHelpIcon);
  window.help_line = &NodeOf(*page, Node::kHelpLine);
  // Help state from a window built before must not carry over to the new one.
  window.help_row = nullptr;
  window.shows_row_help = false;
  Session().advanced_window = page.get();
}

PageNode& NodeOfWindow(WindowNode id) { return NodeOf(*g_window->page, id); }

void ShowAdvancedWindow() { OpenPage(*g_window->page); }

// A row of the current tab that is entered must have a control, as RememberFocusedRow reads it to
// find the row again when the tab is reopened.
void ShowRowHelp(PageNode& row, bool entered) {
  if (entered) RememberFocusedRow(row);
  g_window->help_row = entered ? &row : nullptr;
  g_window->shows_row_help = entered;
  if (entered) {
    ShowHelp();
  } else {
    g_window->blank_help.Post();
  }
}

// Called once the forms have settled and the current tab is rebuilt, so that the row is judged by
// the tree as it now stands.
void DropHelpOfRemovedRow() {
  if (!g_window->shows_row_help) return;
  // A row that stays may stand for another question now.
  const PageNode* row = g_window->help_row.get();
  // A live reference is not enough: another holder, such as the list of rows to read again, may
  // keep a row that has left the window.
  const bool stays =
      row != nullptr && row->item.control != nullptr && IsWithin(*row, *g_window->page);
  g_window->shows_row_help = stays;
  ShowHelp();
}

}  // namespace orvo
