// The tab pages of the Advanced Mode window, one for each form that has been opened, and the way
// from one to another.
#pragma once

#include <optional>
#include <string>

#include "setup_app/tree/page_node.h"

namespace orvo {

// The window, its strip and the first tabs. False when there is no form to show.
bool BuildAdvancedModeTabs();

// An empty tab for the page, unless it has one or is never shown. It gets its rows when opened.
void BuildAdvancedFormPage(PageNumber page);

// Null when there is none.
PageNode* FindTabByPage(PageNumber page);
PageNode* FindTabByFormId(EFI_FORM_ID form);

// The list that holds a tab's rows.
PageNode& FindFormPageNode(PageNode& tab);

std::optional<PageNumber> ShownPageNumber();

// Opens the page's tab, with the focus on the row that had it last or else on the first.
void SwitchAdvancedTab(PageNumber page);

// The same for a link's destination, and for the row of one question.
void FollowLink(const ControlRecord& link);
void GoToQuestion(const ControlRecord& question);

// As if its button in the strip had been pressed. Without such a form the first is taken.
void SelectFormById(EFI_FORM_ID form);

// A driver's request to leave its form: to the parent, or after a question to the start page.
void GoBackOrExit();

// The way by which the page is reached now, which may start at the favourites.
std::vector<PageRecord*> PathOfPage(PageRecord& page);
std::u16string PageTitlePath(PageNumber page);

// For a formset that goes, and after one has come.
void HideTab(const PageRecord& page);
void RebindFormNodes();
// Once the forms have settled again.
void FinishRebinding();

// The handlers of the window and its strip.
void OnTabChosen(PageNode& entry);
void OpenFavoritesTab(PageNode& entry);
void ReopenCurrentTab();
void TickCurrentTab();
void LeaveCurrentTab();
void RememberFocusedRow(PageNode& row);

}  // namespace orvo
