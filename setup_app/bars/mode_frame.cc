/*
 * Adds the bars of a mode to its page, or just the plain frame for a page without bars. Constant
 * tables hold what is fixed, with an untitled top bar and two empty button lists. The title and
 * the caller's buttons are then put into the nodes just added.
 */
#include "setup_app/bars/mode_frame.h"

#include "setup_app/dialogs/date_time_popup.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

using enum LayoutType;
using look::Filled;

enum class Node { kTitle };

// clang-format off
constexpr PageDescriptor kFooter[] = {
    {{}, {}, kImagePanel, {Filled{{0, 700, 1024, 68}, theme::kBar}}},
    {{}, {}, kImagePanel, {Filled{{0, 700, 1024, 1}, theme::kHairline}}},
    {{}, {}, kStaticText, {Box{0, 738, 1024, 24}, look::kCaption, look::kCentered},
     {.text = Text::kVersionLine}},
};

// The separating hairline at 202 stands 18 after the clock's end at 184 and 6 before the top
// buttons, whose list runs to the right edge: 208 + 816 = 1024.
constexpr PageDescriptor kBars[] = {
    {FrameNode::kBottomButtons, {}, kHorizontalList,
     {Box{12, 708, 1000, 29}, HorizontalList{.gap = theme::kPadding}}},

    {FrameNode::kTopBar, {}, kPage,
     {Box{0, 0, 1024, 80}, property::kNavigationMode(NavigationMode::kPassUpAndDown)}},
    {Node::kTitle, FrameNode::kTopBar, kStaticText,
     {Box{126, 12, 600, 26}, look::kBody, property::kTextColor.normal(theme::kLabelText)}},
    {{}, FrameNode::kTopBar, kClock, {Box{14, 43, 170, 36}}, {.on_activate = OpenDateTimePopup}},
    {{}, FrameNode::kTopBar, kImagePanel, {Filled{{202, 49, 1, 24}, theme::kHairline}}},
    {FrameNode::kTopButtons, FrameNode::kTopBar, kHorizontalList,
     {Box{208, 49, 816, 24}, HorizontalList{.gap = theme::kGap}, property::kNoWrap(true)}},
};
// clang-format on

constexpr PageDescriptor kWordmark{{}, {}, kImagePanel, {look::kWordmark}};

}  // namespace

void AppendModeFrame(PageNode& page, Text title, PageTable top_buttons, PageTable bottom_buttons) {
  AppendPlainFrame(page);
  AppendNodes(page, kBars);
  // NodeOf can find the title and the lists only after kBars has been appended.
  NodeOf(page, Node::kTitle).item.text = title;
  AppendNodes(NodeOf(page, FrameNode::kBottomButtons), bottom_buttons);

  AppendNodes(NodeOf(page, FrameNode::kTopButtons), top_buttons);
}

void AppendPlainFrame(PageNode& page) {
  AppendNodes(page, kFooter);
  if (!Session().hide_top_bar_picture) AppendNodes(page, kWordmark);
}

}  // namespace orvo
