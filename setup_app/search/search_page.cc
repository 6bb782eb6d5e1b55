#include "setup_app/search/search_page.h"

#include "core/passwords/password_encoding.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "setup_app/bars/page_frame.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/rows/question_row.h"
#include "setup_app/rows/row_refresh.h"
#include "setup_app/search/question_search.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/vy_mode/vy_mode.h"
#include "toolkit/containers/vertical_list_container.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kRoot, kQueryPanel, kQuery, kResults };

constexpr uint16_t kLongestQuery = 31;
constexpr RowVariant kResultRow{.width = 1002, .with_readouts = false, .with_help = false};

struct Search {
  Ref<PageNode> page;
  WeakRef<PageNode> return_page;
  WeakRef<PageNode> return_item;
};

SessionState<Search> g_search;

PageNode& Part(Node id) { return NodeOf(*g_search->page, id); }

void BuildSearchResults(PageNode& list, std::span<ControlRecord* const> hits) {
  for (ControlRecord* hit : hits) AddQuestionRowNodes(list, *hit, kResultRow);
}

void ClearSearchResults() { RemoveChildNodes(Part(Node::kResults)); }

void ShowSearchResults(std::span<ControlRecord* const> hits) {
  ClearSearchResults();
  PageNode& list = Part(Node::kResults);
  BuildSearchResults(list, hits);
  ApplyNodeUpdate(list);
  if (auto* shown = WidgetOf<CVerticalListContainer>(list)) shown->ScrollTo(0);
}

void ShowQueryTooShort() { ShowMessageBox(u"", TextOf(Text::kQueryTooShort), BoxType::kOk); }

void ShowSearchNotFound(std::u16string query) {
  UpcaseChars(query);
  ShowMessageBoxIdText(Text::kSearchNotFoundTitle,
                       FormatWideUnbounded(TextOf(Text::kSearchNotFound), query.c_str()),
                       BoxType::kOk);
}

void OnSearchQueryEnter(PageNode& field, const DisplayValue& value) {
  const std::u16string query(value.text().value_or(u""));
  FocusNode(field);
  if (IsQueryTooShort(query)) return ShowQueryTooShort();
  const std::vector<ControlRecord*> hits = SearchQuestions(query);
  ShowSearchResults(hits);
  if (hits.empty()) ShowSearchNotFound(query);
}

void OnSearchOkButton() { Part(Node::kQuery).widget->OnKeyAction(KeyAction::kEnter); }

void TickSearchResults() {
  const Ref<PageNode> list = &Part(Node::kResults);
  if (TickItemRefresh(*list)) ApplyNodeUpdate(*list);
}

void LeaveSearchPage() {
  if (PageNode* page = g_search->return_page.get()) {
    if (Session().vy_mode_page == page) ReloadVyMode();
    OpenPage(*page, g_search->return_item.get());
  }
  FreePageTree(g_search->page);
}

void OnSearchEsc() { LeaveSearchPage(); }
void OnSearchCloseButton() { LeaveSearchPage(); }

ValueDescription DescribeQuery() { return LengthLimits{0, kLongestQuery}; }

// Down and Tab lead from the query to the results, and Tab back.
// clang-format off
constexpr PageDescriptor kSearchPage[] = {
    {Node::kRoot, {}, kDialog, {look::kWholeScreen},
     {.on_tick = TickSearchResults, .on_escape = OnSearchEsc}},

    {Node::kQueryPanel, {}, kPage, {Box{22, 64, 970, theme::kButtonHeight},
      property::kNavigationMode(NavigationMode::kPassUpAndDown)}},
    {{}, Node::kQueryPanel, kImagePanel,
     {Box{0, 10, 16, 16}, property::kImage.normal(Image::kSearch)}},
    {{}, Node::kQueryPanel, kStaticText, {Box{26, 0, 110, theme::kButtonHeight}, look::kHeading},
     {.text = Text::kSearchTooltip}},
    {Node::kQuery, Node::kQueryPanel, kEditField, {Box{140, 0, 522, theme::kButtonHeight}},
     {.describe = DescribeQuery, .on_activate = OnSearchQueryEnter}},
    {{}, Node::kQueryPanel, kButton, {Box{670, 0, 146, theme::kButtonHeight}},
     {.text = Text::kSearchOk, .on_activate = OnSearchOkButton}},
    {{}, Node::kQueryPanel, kButton, {Box{824, 0, 146, theme::kButtonHeight}},
     {.text = Text::kSearchExit, .on_activate = OnSearchCloseButton}},
    {{}, {}, kStaticText, {Box{162, 110, 830, 54}, look::kLabel, look::kParagraph},
     {.text = Text::kSearchNote}},

    {{}, {}, kImagePanel, {look::Filled{{0, 168, 1024, 1}, theme::kHairline}}},
    {Node::kResults, {}, kVerticalList, {Box{6, 176, 1018, 516}}},
    {{}, {}, kStaticText, {Box{22, 708, 970, 52}, look::kLabel}, {.text = Text::kSearchKeys}},
};
// clang-format on

Ref<PageNode> BuildSearchPage() { return BuildFramedPage(kSearchPage, Text::kSearchPageTitle); }

}  // namespace

void OnF9Key() {
  if (!IsEitherModeShown()) return;
  // The hits show the variable cache, which has yet to get what was chosen in VY Mode.
  StoreVyChoices();
  *g_search = {BuildSearchPage(), Session().current_page, FocusedNode()};
  OpenPage(*g_search->page, &Part(Node::kQuery));
}

}  // namespace orvo
