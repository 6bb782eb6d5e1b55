#include "setup_app/tree/show_page.h"

#include "setup_app/embedded/embedded_window.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/widget_factory.h"
#include "toolkit/application/control_timer_service.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {
namespace {

constexpr int kPageTickPeriod = kPageTickMilliseconds / CControlTimerService::kTickInMilliseconds;

struct ShownPages {
  ShownPages() { CControlTimerService::Instance().AddTimer(timer, kPageTickPeriod); }

  WatchList<PageNode> pages;
  ViewTimer timer;
};

SessionState<ShownPages> g_shown;

// The page that was on top gives up the pointer and the focus.
void LeaveShownPage() {
  SessionRecord& session = Session();
  if (IsPageShown(session.current_page.get())) {
    if (PageNode* focused = FocusedNode()) session.current_item = focused;
  }
  CGuiApplication& application = CGuiApplication::Instance();
  application.CancelPointerListeners();
  application.ResetHover();
  CRedrawManager::Instance().SetCursorImage(Image::kCursor);
  application.ClearFocusables();
  CloseEmbeddedWindow();

  const Ref<PageNode> page = session.last_shown_page.get();
  if (!page) return;
  // Dialogs do not pile up: one would show through the shade of the next.
  if (page->layout == LayoutType::kDialog && session.current_page != page.get() && page->widget) {
    page->widget->GetView().SetVisible(false);
  }
  if (!session.taking_screenshot) page->item.on_hide(*page);
}

void BringUpToDate(PageNode& page) {
  if (page.widget) return ApplyNodeUpdate(page);
  CreateTreeWidgets(page);
  FillTreeWidgets(page);
}

void Raise(CViewNode& view) {
  view.SetVisible(true);
  view.RaiseSelf();
  RaiseEmbeddedWindow();
  g_shown->timer.SetView(&view);
  CRedrawManager::Instance().SetFallbackKeyView(&view);
}

}  // namespace

void ShowPageNode(PageNode& page, PageNode* item) {
  const Ref<PageNode> held = &page;
  const WeakRef<PageNode> focus = item;
  const bool is_dialog = page.layout == LayoutType::kDialog;
  HideTooltip();
  if (!IsPageShown(&page)) {
    if (is_dialog) CoverEmbeddedWindow();
    LeaveShownPage();
    Session().last_shown_page = &page;
    g_shown->pages.Add(page);
    RegisterTreeForFocus(page);
  }
  BringUpToDate(page);
  if (!page.widget) return;
  Raise(page.widget->GetView());

  if (focus && IsWithin(*focus, page) && focus != &page) FocusNode(*focus);
  page.item.on_show(page);
  CFocusManager::Instance().EnsureFocus();
  if (!is_dialog) UncoverEmbeddedWindow();
}

void OpenPage(PageNode& page, PageNode* item) {
  Session().current_page = &page;
  Session().current_item = item;
  ShowPageNode(page, item);
}

void ShowCurrentPage() {
  const SessionRecord& session = Session();
  if (!session.current_page) return;
  const bool covered = !IsPageShown(session.current_page.get());
  ShowPageNode(*session.current_page, covered ? session.current_item.get() : nullptr);
}

void HideTooltip() {
  if (CViewNode* tooltip = CRedrawManager::Instance().GetTooltipView()) tooltip->SetVisible(false);
}

PageNode* FocusedNode() {
  PageNode* page = Session().last_shown_page.get();
  if (page == nullptr) return nullptr;
  return FindNodeByView(*page, CControl::FindFocusable(FocusQuery::kFocused));
}

void RefreshTopPages() {
  g_shown->pages.ForEach([](PageNode& page) {
    if (page.layout != LayoutType::kDialog) MarkNodeDirty(page);
  });
}

void RefreshMainViews() { g_shown->pages.ForEach(MarkNodeDirty); }

}  // namespace orvo
