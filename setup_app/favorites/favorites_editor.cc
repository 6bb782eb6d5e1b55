#include "setup_app/favorites/favorites_editor.h"

#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "forms/questions/accessors.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/bars/page_frame.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/favorites/favorite_list.h"
#include "setup_app/favorites/tree_map.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/rows/question_values.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/split_button.h"

namespace orvo {
namespace {

using enum LayoutType;
using look::Filled;
using look::Icon;

enum class Node { kRoot, kForms, kTreeMap, kFavorites, kTreeButtons, kExpandAll, kActions, kHelp };

struct Editor {
  Ref<PageNode> page;
  WeakRef<PageNode> tree;      // Of the form that is chosen.
  WeakRef<PageNode> question;  // The one in it that had the focus last.
  std::vector<PageNumber> expanded_trees;
};

SessionState<Editor> g_editor;

PageNode& Part(Node id) { return NodeOf(*g_editor->page, id); }

PageNode* ChildForPage(Node parent, PageNumber page) {
  for (const Ref<PageNode>& child : Part(parent).children) {
    if (child->item.page == page) return child.get();
  }
  return nullptr;
}

void CloseEditor() {
  ShowCurrentPage();
  FreePageTree(g_editor->page);
}

// The favourites

void FocusNeighbourOf(const PageNode& row) {
  const auto& rows = row.parent->children;
  const auto is_row = [&row](const Ref<PageNode>& node) { return node.get() == &row; };
  const auto takes_focus = [](const Ref<PageNode>& node) { return FocusNode(*node); };
  const auto place = std::find_if(rows.begin(), rows.end(), is_row);
  if (std::any_of(place + 1, rows.end(), takes_focus)) return;
  if (std::any_of(std::make_reverse_iterator(place), rows.rend(), takes_focus)) return;
  if (!FocusNode(Part(Node::kTreeMap))) FocusNode(Part(Node::kForms));
}

void RemoveSelectedFavorite(PageNode& row) {
  if (!RemoveFavorite(*row.item.control)) return;
  FocusNeighbourOf(row);
  RemoveChildNode(*row.parent, row);
}

void OnFavoriteRowEvent(PageNode& row, const DisplayValue& choice) {
  if (choice.number() != static_cast<uint32_t>(SplitChoice::kMain)) {
    return RemoveSelectedFavorite(row);
  }
  CloseEditor();
  GoToQuestion(*row.item.control);
}

constexpr PageDescriptor kFavoriteRow{
    {},
    {},
    kSplitButton,
    {look::kSplitButton, Sized{316, 32}, property::kAutoHeight(true),
     property::kTextInset(3 * theme::kGrid), property::kBorderColor.normal(theme::kHairline),
     property::kMarkedTextColor(theme::kText)},
    {.get_value = PromptText, .get_state = PickingState, .on_activate = OnFavoriteRowEvent}};

void AppendFavoriteRow(ControlRecord& question) {
  AppendNodes(Part(Node::kFavorites), kFavoriteRow).item.control = &question;
}

void RebuildFavoritesList() {
  PageNode& list = Part(Node::kFavorites);
  RemoveChildNodes(list);
  for (ControlRecord* question : FavoriteQuestions()) AppendFavoriteRow(*question);
}

// While the page is shown.
void BuildFavoritesEditor() {
  RebuildFavoritesList();
  ApplyNodeUpdate(Part(Node::kFavorites));
}

void OnRecoverButton() {
  RecoverDefaultFavorites();
  BuildFavoritesEditor();
}

void OnDeleteAllButton() {
  DeleteAllFavorites();
  BuildFavoritesEditor();
}

// The tree

void OnTreeMapRowFocus(PageNode& row) {
  const ControlRecord& question = *row.item.control;
  g_editor->question = &row;
  SetNodeValue(Part(Node::kHelp), TextOf(question.hii_handle, QuestionHelpId(question)));
}

void OnTreeMapRowEvent(PageNode& row) {
  const Addition result = AddFavorite(*row.item.control);
  if (result == Addition::kAdded) {
    PageNode& list = Part(Node::kFavorites);
    AppendFavoriteRow(*row.item.control);
    ApplyNodeUpdate(list);
    if (auto* shown = WidgetOf<CVerticalListContainer>(list)) shown->ShowLastRow();
  } else if (result == Addition::kListFull) {
    ShowMessageBoxIds(Text::kFavoritesTitle, Text::kFavoritesFull, BoxType::kOk);
    ShowPageNode(*g_editor->page, &row);
  }
}

constexpr int kTreeGap = 7;

constexpr PageDescriptor kTree{
    {}, {}, kVerticalList, {Box{0, 0, 428, 432}, VerticalList{.gap = kTreeGap}}};

constexpr PageDescriptor kTreeRow{
    {},
    {},
    kTreeNode,
    {look::kTreeNode, property::kVerticalGap(kTreeGap), property::kTextVAlign(Alignment::kCenter),
     property::kTrailingImage(Image::kTreeAdd),
     property::kTrailingHoverImage(Image::kTreeAddHover)},
    {.get_value = PromptText,
     .get_state = PickingState,
     .on_activate = OnTreeMapRowEvent,
     .on_focus = OnTreeMapRowFocus}};

constexpr Properties kExpandAllIcons{Looks(property::kIcon, {.normal = Image::kExpandAll,
                                                             .focused = Image::kExpandAllFocused,
                                                             .hover = Image::kExpandAllHover})};
constexpr Properties kCollapseAllIcons{
    Looks(property::kIcon, {.normal = Image::kCollapseAll,
                            .focused = Image::kCollapseAllFocused,
                            .hover = Image::kCollapseAllHover})};

bool IsTreeExpanded() {
  const std::vector<PageNumber>& expanded = g_editor->expanded_trees;
  return std::count(expanded.begin(), expanded.end(), g_editor->tree->item.page) != 0;
}

void UpdateExpandAllButton() {
  PageNode& button = Part(Node::kExpandAll);
  ApplyPropertyTable(button, IsTreeExpanded() ? kCollapseAllIcons : kExpandAllIcons);
  SetNodeText(button, IsTreeExpanded() ? Text::kCollapseAll : Text::kExpandAll);
}

void ToggleTreeMapExpand() {
  const PageNode* tree = g_editor->tree.get();
  if (tree == nullptr) return;
  const bool expand = std::erase(g_editor->expanded_trees, tree->item.page) == 0;
  if (expand) g_editor->expanded_trees.push_back(tree->item.page);
  ViewOf(*tree)->BroadcastEvent(expand ? WidgetEvent::kExpand : WidgetEvent::kCollapse);
  WidgetOf<CVerticalListContainer>(*tree)->ScrollTo(0);
  UpdateExpandAllButton();
}

void ExpandTreeBranch() {
  if (g_editor->question) WidgetOf<CTreeNodeContainer>(*g_editor->question)->Expand();
}

void CollapseTreeBranch() {
  if (g_editor->question) WidgetOf<CTreeNodeContainer>(*g_editor->question)->Collapse();
}

// The forms

PageNode* FindTreeNodeByForm(const PageRecord& page) {
  return ChildForPage(Node::kTreeMap, page.number);
}

PageNode& AddTreeMapPages(const PageRecord& page) {
  PageNode& tree = AppendNodes(Part(Node::kTreeMap), kTree);
  tree.item.page = page.number;
  AddFormFavoriteNodes(tree, page, kTreeRow);
  ApplyNodeUpdate(tree);
  return tree;
}

// A form gets its tree when it is first chosen.
PageNode& TreeOf(const PageRecord& page) {
  if (PageNode* tree = FindTreeNodeByForm(page)) return *tree;
  return AddTreeMapPages(page);
}

void OnTreeNodeFocus(PageNode& entry, bool gained) {
  const PageRecord* page = FindPresentPage(entry.item.page);
  if (!gained || page == nullptr) return;
  PageNode& tree = TreeOf(*page);
  if (g_editor->tree == &tree) return;
  if (g_editor->tree) SetNodeState(*g_editor->tree, ControlState::kHidden);
  SetNodeState(tree, ControlState::kNormal);
  g_editor->tree = &tree;
  g_editor->question = nullptr;
  SetNodeValue(Part(Node::kHelp), u"");
  UpdateExpandAllButton();
}

void SelectTreeNode(PageNode& entry) {
  FocusNode(entry);
  OnTreeNodeFocus(entry, /*gained=*/true);
  if (g_editor->tree) FocusNode(*g_editor->tree);
}

DisplayValue FormTitle(PageNode& entry) {
  const PageRecord* page = FindPresentPage(entry.item.page);
  return page != nullptr ? TextOf(page->hii_handle, page->title) : u"";
}

constexpr PageDescriptor kFormEntry{
    {},
    {},
    kButton,
    {look::kBody, look::kOutline, Sized{160, theme::kRowHeight}, property::kAutoHeight(true),
     property::kTextInset(3 * theme::kGrid), property::kMarkedTextColor(theme::kAccent),
     property::kBorderColor.normal(theme::kClear), property::kBorderColor.hover(theme::kClear),
     Looks(property::kTextColor, {theme::kLabelText, theme::kText, {}, theme::kText, theme::kText}),
     Looks(property::kFillColor,
           {theme::kClear, theme::kFocusTint, {}, theme::kHoverTint, theme::kFocusTint})},
    {.get_value = FormTitle, .on_activate = SelectTreeNode, .on_focus = OnTreeNodeFocus}};

// The page

constexpr Properties kActionButton{Sized{220, theme::kButtonHeight}};

// Tab goes round the forms, the tree, the favourites and the two rows of buttons.
// clang-format off
constexpr PageDescriptor kEditor[] = {
    {Node::kRoot, {}, kPage,
     {look::kWholeScreen, property::kNavigationMode(NavigationMode::kSiblings)},
     {.on_escape = CloseEditor}},

    {{}, {}, kStaticText, {Box{24, 64, 616, 28}, look::kHeading}, {.text = Text::kTreeMapTitle}},
    {{}, {}, kImagePanel, {Filled{{24, 96, 616, 488}, theme::kHairline}}},
    {{}, {}, kImagePanel, {Filled{{25, 97, 175, 486}, theme::kPanel}}},
    {{}, {}, kImagePanel, {Filled{{201, 97, 438, 446}, theme::kPanel}}},
    {{}, {}, kImagePanel, {Filled{{201, 544, 438, 39}, theme::kPanel}}},
    {Node::kForms, {}, kVerticalList,
     {Box{32, 104, 168, 472}, VerticalList{.gap = 2}, property::kLinkMarking(true)}},
    {Node::kTreeMap, {}, kPage,
     {Box{208, 108, 428, 432}, property::kNavigationMode(NavigationMode::kPassEverything)}},

    {{}, {}, kStaticText, {Box{656, 64, 344, 28}, look::kHeading}, {.text = Text::kFavoritesTitle}},
    {{}, {}, kImagePanel, {Filled{{656, 96, 344, 488}, theme::kHairline}}},
    {{}, {}, kImagePanel, {Filled{{657, 97, 342, 486}, theme::kPanel}}},
    {Node::kFavorites, {}, kVerticalList,
     {Box{665, 104, 333, 472}, VerticalList{.gap = theme::kTightGap}}},

    {Node::kTreeButtons, {}, kHorizontalList,
     {Box{208, 552, 428, 24}, HorizontalList{.gap = theme::kGap}, property::kNoWrap(true)}},
    {{}, Node::kTreeButtons, kButton, {look::kBarButton, Icon{Image::kExpandBranch}},
     {.text = Text::kExpandBranch, .on_activate = ExpandTreeBranch}},
    {{}, Node::kTreeButtons, kButton, {look::kBarButton, Icon{Image::kCollapseBranch}},
     {.text = Text::kCollapseBranch, .on_activate = CollapseTreeBranch}},
    {Node::kExpandAll, Node::kTreeButtons, kButton, {look::kBarButton, Icon{Image::kExpandAll}},
     {.text = Text::kExpandAll, .on_activate = ToggleTreeMapExpand}},

    {{}, {}, kImagePanel, {Box{24, 599, 16, 16}, property::kImage.normal(Image::kHelp)}},
    {Node::kHelp, {}, kStaticText, {Box{50, 598, 590, 94}, look::kLabel, look::kParagraph}},
    {{}, {}, kStaticText, {Box{656, 598, 344, 98}, look::kCaption, look::kParagraph},
     {.text = Text::kFavoritesHelp}},

    {Node::kActions, {}, kHorizontalList,
     {Box{324, 716, 676, theme::kButtonHeight}, HorizontalList{.gap = theme::kGap}}},
    {{}, Node::kActions, kButton, kActionButton,
     {.text = Text::kRecoverFavorites, .on_activate = OnRecoverButton}},
    {{}, Node::kActions, kButton, kActionButton,
     {.text = Text::kDeleteAllFavorites, .on_activate = OnDeleteAllButton}},
    {{}, Node::kActions, kButton, kActionButton,
     {.text = Text::kExitWithEsc, .on_activate = CloseEditor}},
};
// clang-format on

void BuildFavoritesPage() {
  *g_editor = {.page = BuildFramedPage(kEditor, Text::kFavoritesPageTitle)};
  for (const PageRecord* page : TreeMapPages()) {
    AppendNodes(Part(Node::kForms), kFormEntry).item.page = page->number;
  }
  RebuildFavoritesList();
}

void OpenFavoritesEditor() {
  BuildFavoritesPage();
  const PageRecord* main = FindSetupPage(main_form::kMain);
  PageNode* entry = main != nullptr ? ChildForPage(Node::kForms, main->number) : nullptr;
  ShowPageNode(*g_editor->page, entry);
  if (entry != nullptr) SelectTreeNode(*entry);
}

}  // namespace

void OnF3Key() {
  if (IsAdvancedModeShown()) OpenFavoritesEditor();
}

void OnFavoritesButton() { OpenFavoritesEditor(); }

}  // namespace orvo
