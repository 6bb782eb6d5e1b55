#include "setup_app/advanced/tabs.h"

#include <algorithm>
#include <functional>
#include <span>

#include "board/services/board_service.h"
#include "core/engine/engine_state.h"
#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "forms/actions/setup_actions.h"
#include "setup_app/advanced/form_strip.h"
#include "setup_app/advanced/nested_forms.h"
#include "setup_app/advanced/read_ahead.h"
#include "setup_app/advanced/window.h"
#include "setup_app/bars/hardware_monitor.h"
#include "setup_app/dialogs/action_table.h"
#include "setup_app/dialogs/common_dialog.h"
#include "setup_app/favorites/favorites_tab.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/rows/form_nodes.h"
#include "setup_app/rows/kept_texts.h"
#include "setup_app/rows/question_row.h"
#include "setup_app/rows/row_looks.h"
#include "setup_app/rows/row_refresh.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/application/refresh_hold.h"
#include "toolkit/containers/page_container.h"

namespace orvo {
namespace {

// Its first form is shown only when the boot flow has asked for a page.
constexpr EFI_GUID kBootFlowFormset = Guid("80E1202E-2697-4264-9CC9-80762C3E5863");
constexpr EFI_FORM_ID kBootFlowForm = 1;

// Finds a row again after its form has been rebuilt or parsed anew.
struct RowKey {
  static RowKey Of(const ControlRecord& control) {
    // A question keeps its id when others are put before it.
    const uint16_t key = control.question_id != 0 ? uint16_t{0} : control.key;
    return {control.question_id, key, control.template_element};
  }

  friend bool operator==(const RowKey&, const RowKey&) = default;

  EFI_QUESTION_ID question;
  uint16_t key;
  std::optional<uint16_t> element;
};

struct Tab {
  PageNode* node;  // The window holds it.
  uint16_t formset;
  EFI_FORM_ID form;
  std::optional<RowKey> focused_row;
  std::optional<Instant> ticked_at;  // The last page tick that its rows counted.
  uint64_t shown_at = 0;             // The count of tabs made current, when it last was.
};

struct Tabs {
  Tab* Find(const PageNode* node) {
    const auto tab =
        std::find_if(all.begin(), all.end(), [node](Tab& t) { return t.node == node; });
    return tab != all.end() ? &*tab : nullptr;
  }

  std::vector<Tab> all;
  PageNode* current = nullptr;
  PageNode* previous = nullptr;
  std::optional<PageNumber> entered_from_favorites;
  bool forms_changed = false;
  uint64_t made_current = 0;
};

// The rows of the tabs on the strip, and of the other forms shown last, are kept, so that going
// between the tabs or to and fro between a few forms builds nothing again. Those of the other
// forms are let go, and built anew when next opened: a long session would otherwise keep the rows,
// and the pixels, of every form that it ever opened.
constexpr size_t kMostOtherFormsWithRows = 4;

SessionState<Tabs> g_tabs;

void OnFormListChoice();

DisplayValue PathText(PageNode& /*link*/) { return PageTitlePath(*ShownPageNumber()); }

enum class Node { kTab, kForm, kLinkRow };

// Whether a tab that is opened slides in, and the one before fades out.
enum class TabEntry { kAtOnce, kSliding };

// clang-format off
constexpr PageDescriptor kTab[] = {
    {Node::kTab, {}, LayoutType::kPage,
     {Box{0, 0, 837, 466}, property::kNavigationMode(NavigationMode::kPassEverything)}},
    {Node::kForm, Node::kTab, LayoutType::kVerticalList, {Box{6, 4, 831, 462}}},
};

// The first row of a form that lies below another.
constexpr PageDescriptor kLinkRow[] = {
    {Node::kLinkRow, {}, LayoutType::kItemRow,
     {row_look::kRow, property::kWidth(RowVariant().width)}},
    {{}, Node::kLinkRow, LayoutType::kButton,
     {row_look::kLink, look::kLabel, look::Icon{Image::kBack},
      property::kWidth(RowVariant().width - 2 * row_look::kIndent)},
     {.get_value = PathText, .on_activate = OnFormListChoice}},
};
// clang-format on

bool IsNeverShown(const PageRecord& page) {
  if (IsSetupForm(&page, main_form::kRoot) || IsSetupForm(&page, main_form::kInternal)) return true;
  return page.form_id == kBootFlowForm && !Engine().BootFlowStartPage &&
         Tables().formset_ids[page.formset].guid == kBootFlowFormset;
}

PageRecord* ShownPage() { return FindPresentPage(ShownPageNumber().value_or(kNoPage)); }

// Null for a page at the top.
PageRecord* PageBefore(PageRecord& page) {
  const std::vector<PageRecord*> path = PathOfPage(page);
  return path.size() > 1 ? path[path.size() - 2] : nullptr;
}

// False when there is no form above the one that is shown.
bool GoBack() {
  if (LeaveNestedFormsAt(ShownPage())) return true;
  const PageRecord* before = ShownPage() != nullptr ? PageBefore(*ShownPage()) : nullptr;
  if (before != nullptr) SwitchAdvancedTab(before->number);
  return before != nullptr;
}

void OnFormListChoice() { GoBack(); }

// A form that lies below another starts with the link back.
void AddAdvancedRowNodes(PageNode& form, PageRecord& page) {
  PageNode* link =
      form.children.empty() ? nullptr : FindNodeById(*form.children.front(), Node::kLinkRow);
  if (PageBefore(page) == nullptr) {
    if (link != nullptr) RemoveChildNode(form, *link);
  } else if (link == nullptr) {
    InsertChildNode(form, 0, BuildPage(kLinkRow));
  } else {
    MarkNodeDirty(*link);
  }
}

const PageNode* FindRowWidgetByControl(PageNode& tab) {
  const std::optional<RowKey> key = g_tabs->Find(&tab)->focused_row;
  for (const Ref<PageNode>& row : FindFormPageNode(tab).children) {
    if (row->item.control != nullptr && RowKey::Of(*row->item.control) == key) return row.get();
  }
  return nullptr;
}

// A form of nothing but texts leaves the focus to its button in the strip.
void FocusTab(PageNode& tab, PageRecord& page) {
  const PageNode* row = FindRowWidgetByControl(tab);
  if ((row != nullptr && FocusNode(*row)) || FocusNode(tab)) {
    CViewNode* focused = CControl::FindFocusable(FocusQuery::kFocused);
    if (focused != nullptr) focused->PostEvent(WidgetEvent::kRevealFocus);
  } else if (const PageNode* entry = FindStripEntry(PathOfPage(page).front()->number)) {
    FocusNode(*entry);
  }
}

// Only the tab on top is ticked. One that comes back gives its rows the ticks that they missed, so
// that a reading whose time came meanwhile is not first drawn as it was when the tab was left.
void CatchUpRefresh(PageNode& tab) {
  Tab* record = g_tabs->Find(&tab);
  if (record == nullptr || IsRefreshHeld()) return;
  const Instant now = NowInMilliseconds();
  const Instant missed = (now - record->ticked_at.value_or(now)) / kPageTickMilliseconds;
  if (missed > 0) TickItemRefresh(FindFormPageNode(tab), static_cast<uint32_t>(missed));
  record->ticked_at = now;
}

// Brings the current tab up to date with its form.
void OpenFormNode(PageNode& tab, PageRecord& page) {
  PageNode& form = FindFormPageNode(tab);
  AddAdvancedRowNodes(form, page);
  IsSetupForm(&page, main_form::kFavorites) ? BuildFavoritesTab(form)
                                            : BuildFormPageNodes(form, page);
  CatchUpRefresh(tab);
  RefreshFormNodes(form, RowTexts::kMayHaveChanged);
  ReadTabTextsAgain(form);
  ApplyNodeUpdate(NodeOfWindow(WindowNode::kRoot));
  SelectFormOfPage(page);
}

CPageContainer* ContainerOf(const PageNode* tab) {
  return tab != nullptr ? WidgetOf<CPageContainer>(*tab) : nullptr;
}

void StopTabScroll() {
  for (const PageNode* tab : {g_tabs->previous, g_tabs->current}) {
    if (CPageContainer* container = ContainerOf(tab)) container->StopMove();
  }
}

// The old tab fades while the new one slides in.
void ResetTabScroll() {
  if (CPageContainer* old = ContainerOf(g_tabs->previous)) {
    old->SetFadeOut(true);
    old->StartMove();
  }
  if (CPageContainer* fresh = ContainerOf(g_tabs->current)) fresh->StartMove();
}

// Both tabs are readied before the new one is shown: the old one stays in sight to fade, and the
// new one waits beside the window. Neither is then drawn again where it stood before it moves.
void PrepareTabScroll(PageNode& fresh) {
  if (CPageContainer* old = ContainerOf(g_tabs->current)) old->SetFadeOut(true);
  if (CPageContainer* container = ContainerOf(&fresh)) container->PlaceForMove();
}

void HideAllTabPages() {
  for (const Tab& tab : g_tabs->all) {
    if (tab.node->item.state != ControlState::kHidden)
      SetNodeState(*tab.node, ControlState::kHidden);
  }
}

// The tab stays, empty, for the form if it comes back.
void FreeFormNodeTree(PageNode& tab) { RemoveChildNodes(FindFormPageNode(tab)); }

bool IsOnFormStrip(const Tab& tab) {
  const auto& strip = NodeOfWindow(WindowNode::kFormStrip).children;
  return std::ranges::any_of(
      strip, [&](const Ref<PageNode>& entry) { return entry->item.page == tab.node->item.page; });
}

// Neither the shown tab nor the one that may still fade out beside it is let go.
void LetGoOfOldRows() {
  std::vector<Tab*> built;
  for (Tab& tab : g_tabs->all) {
    if (!FindFormPageNode(*tab.node).children.empty() && !IsOnFormStrip(tab)) {
      built.push_back(&tab);
    }
  }
  if (built.size() <= kMostOtherFormsWithRows) return;
  std::ranges::sort(built, std::greater{}, &Tab::shown_at);
  for (Tab* tab : std::span(built).subspan(kMostOtherFormsWithRows)) {
    if (tab->node == g_tabs->current || tab->node == g_tabs->previous) continue;
    FreeFormNodeTree(*tab->node);
  }
}

void MakeCurrent(PageNode& tab, TabEntry entry) {
  StopTabScroll();
  if (g_tabs->current == &tab) return;
  if (entry == TabEntry::kSliding) PrepareTabScroll(tab);
  HideAllTabPages();
  g_tabs->Find(&tab)->shown_at = ++g_tabs->made_current;
  g_tabs->previous = std::exchange(g_tabs->current, &tab);
  LetGoOfOldRows();
  tab.item.state = ControlState::kNormal;
  RaiseUpdateLevel(tab, UpdateLevel::kState);
  if (CViewNode* view = ViewOf(tab)) view->RaiseSelf();
}

// Null when the page is absent or never shown.
PageNode* OpenFormById(PageNumber number, TabEntry entry) {
  BuildAdvancedFormPage(number);
  PageNode* tab = FindTabByPage(number);
  if (tab == nullptr) return nullptr;
  MakeCurrent(*tab, entry);
  OpenFormNode(*tab, *FindPresentPage(number));
  return tab;
}

void OpenTab(PageNumber number, TabEntry entry) {
  PageNode* tab = OpenFormById(number, entry);
  if (tab != nullptr && IsAdvancedModeShown()) FocusTab(*tab, *FindPresentPage(number));
}

void OpenTopForm(PageNumber page, TabEntry entry = TabEntry::kAtOnce) {
  g_tabs->entered_from_favorites.reset();
  OpenTab(page, entry);
}

// A tab that comes in from another slides in.
void OpenChosenTab(PageNumber page) {
  const bool slides = ShownPageNumber() != page && IsTabScrollResetEnabled();
  OpenTopForm(page, slides ? TabEntry::kSliding : TabEntry::kAtOnce);
  if (slides) ResetTabScroll();
}

}  // namespace

bool BuildAdvancedModeTabs() {
  BuildAdvancedWindow();
  BuildFormList();
  BuildHardwareMonitorPanel(NodeOfWindow(WindowNode::kMonitorPanel));
  for (const Ref<PageNode>& entry : NodeOfWindow(WindowNode::kFormStrip).children) {
    BuildAdvancedFormPage(entry->item.page);
  }
  return !g_tabs->all.empty();
}

void BuildAdvancedFormPage(PageNumber number) {
  const PageRecord* page = FindPresentPage(number);
  if (page == nullptr || IsNeverShown(*page) || FindTabByPage(number) != nullptr) return;
  // A form that was parsed anew may have another page.
  for (const Tab& tab : g_tabs->all) {
    if (tab.formset != page->formset || tab.form != page->form_id) continue;
    if (FindPresentPage(tab.node->item.page) != nullptr) continue;
    tab.node->item.page = number;
    return;
  }
  PageNode& tab = AppendNodes(NodeOfWindow(WindowNode::kTabHolder), kTab);
  tab.item.kind = ItemKind::kTabPage;
  tab.item.page = number;
  tab.item.state = ControlState::kHidden;
  FindFormPageNode(tab).item.kind = ItemKind::kFormPage;
  g_tabs->all.push_back({&tab, page->formset, page->form_id});
}

PageNode* FindTabByPage(PageNumber page) {
  if (FindPresentPage(page) == nullptr) return nullptr;
  for (const Tab& tab : g_tabs->all) {
    if (tab.node->item.page == page) return tab.node;
  }
  return nullptr;
}

PageNode* FindTabByFormId(EFI_FORM_ID form) {
  const PageRecord* page = FindSetupPage(form);
  return page != nullptr ? FindTabByPage(page->number) : nullptr;
}

PageNode& FindFormPageNode(PageNode& tab) { return NodeOf(tab, Node::kForm); }

std::optional<PageNumber> ShownPageNumber() {
  return g_tabs->current != nullptr ? std::optional(g_tabs->current->item.page) : std::nullopt;
}

void SwitchAdvancedTab(PageNumber number) { OpenTab(number, TabEntry::kAtOnce); }

void FollowLink(const ControlRecord& link) {
  PageRecord* destination = FindPresentPage(link.destination_page);
  if (destination == nullptr) return;
  if (IsSetupForm(ShownPage(), main_form::kFavorites)) {
    g_tabs->entered_from_favorites = destination->number;
  }
  // Esc leads back also from a form that no link was known to lead to.
  if (ParentPageOf(*destination) == nullptr && FindStripEntry(destination->number) == nullptr) {
    destination->parent = link.page;
  }
  SwitchAdvancedTab(destination->number);
}

void GoToQuestion(const ControlRecord& question) {
  BuildAdvancedFormPage(question.page);
  Tab* tab = g_tabs->Find(FindTabByPage(question.page));
  if (tab == nullptr) return;
  tab->focused_row = RowKey::Of(question);
  OpenTopForm(question.page);
}

void SelectFormById(EFI_FORM_ID form) {
  const PageNode* tab = FindTabByFormId(form);
  if (tab == nullptr) tab = FirstStripEntry();
  if (tab != nullptr) OpenTopForm(tab->item.page);
}

void GoBackOrExit() {
  if (ShownPage() == nullptr || GoBack()) return;
  OpenCommonDialog(kExitWithoutSavingPrompt, DialogAction::kDiscardToStartPage);
}

std::vector<PageRecord*> PathOfPage(PageRecord& page) {
  std::vector<PageRecord*> path = PagesDownTo(page);
  const auto entered = std::find_if(path.begin(), path.end(), [](const PageRecord* step) {
    return step->number == g_tabs->entered_from_favorites;
  });
  PageRecord* favorites = entered != path.end() ? FindSetupPage(main_form::kFavorites) : nullptr;
  if (favorites != nullptr && favorites != *entered) {
    path.insert(path.erase(path.begin(), entered), favorites);
  }
  return path;
}

std::u16string PageTitlePath(PageNumber number) {
  PageRecord* page = FindPresentPage(number);
  if (page == nullptr) return {};
  std::u16string text;
  for (const PageRecord* step : PathOfPage(*page)) {
    text += (text.empty() ? u"" : u"\\") + TextOf(step->hii_handle, step->title);
  }
  return text;
}

void HideTab(const PageRecord& page) {
  if (PageNode* tab = FindTabByPage(page.number)) FreeFormNodeTree(*tab);
  RebindFormNodes();
}

// The strings of a formset that was parsed anew may be new as well.
void RebindFormNodes() {
  g_tabs->forms_changed = true;
  ForgetKeptTexts();
}

void FinishRebinding() {
  if (!std::exchange(g_tabs->forms_changed, false) || !Session().advanced_window) return;
  BuildFormList();
  if (IsAdvancedModeShown()) ReopenCurrentTab();
  DropHelpOfRemovedRow();
}

void OnTabChosen(PageNode& entry) { OpenChosenTab(entry.item.page); }

// Opening the tab builds its list again when the favourites have changed (OpenFormNode).
void OpenFavoritesTab(PageNode& entry) { OpenChosenTab(entry.item.page); }

void ReopenCurrentTab() {
  PageRecord* page = ShownPage();
  if (page == nullptr) return SelectFormById(main_form::kMain);
  OpenFormNode(*g_tabs->current, *page);
  const PageNode* focused = FocusedNode();
  if (focused == nullptr || focused->item.state != ControlState::kNormal) {
    FocusTab(*g_tabs->current, *page);
  }
}

void TickCurrentTab() {
  PageNode* tab = g_tabs->current;
  if (tab == nullptr) return;
  if (Tab* record = g_tabs->Find(tab)) record->ticked_at = NowInMilliseconds();
  if (TickItemRefresh(*tab)) ApplyNodeUpdate(*tab);
}

void LeaveCurrentTab() {
  if (!GoBack()) OpenExitNoSaveDialog();
}

void RememberFocusedRow(PageNode& row) {
  Tab* tab = g_tabs->Find(g_tabs->current);
  if (tab != nullptr && IsWithin(row, *tab->node)) tab->focused_row = RowKey::Of(*row.item.control);
}

}  // namespace orvo
