/*
 * Builds a page in layers: the table's first line makes the page itself, the frame follows, and
 * the remaining lines come last so that the ground lies behind them. The table must have at least
 * one line.
 */
#include "setup_app/bars/page_frame.h"

#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kWordmark, kTitle };

constexpr PageDescriptor kFrame[] = {
    {{}, {}, kImagePanel, {look::kGround}},
    {Node::kWordmark, {}, kImagePanel, {look::kWordmark}},
    {Node::kTitle,
     {},
     kStaticText,
     {Box{126, 12, 874, 26}, look::kBody, property::kTextColor.normal(theme::kLabelText)}},
    {{}, {}, kImagePanel, {look::Filled{{0, 700, 1024, 68}, theme::kBar}}},
    {{}, {}, kImagePanel, {look::Filled{{0, 700, 1024, 1}, theme::kHairline}}},
};

}  // namespace

Ref<PageNode> BuildFramedPage(PageTable table, Text title) {
  Ref<PageNode> page = BuildPage(table.first(1));
  AppendNodes(*page, kFrame);
  NodeOf(*page, Node::kTitle).item.text = title;
  // The table always brings the wordmark, so it is taken out again by its id.
  if (Session().hide_top_bar_picture) RemovePageDescriptors(*page, {Node::kWordmark});
  AppendNodes(*page, table.subspan(1));
  return page;
}

}  // namespace orvo
