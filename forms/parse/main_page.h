// Page 0: the setup data's own controls, then a link to each tab and to each parsed formset.
#pragma once

#include "forms/model/formset_entry.h"

namespace orvo {

// Takes over the controls that page 0 has now. `links` is how many of them are links already.
void StartMainPage(size_t links);
void ResetMainPage();

// Whether the page is one of the board's tabs.
bool IsInMainPageLinkTable(const PageRecord& page);

ControlRecord& AddMainPageLink(const PageRecord& destination);

// The formset has one link, however often it is parsed.
void LinkFormsetFromMainPage(FormsetEntry& entry, const PageRecord& first_page);

void RemoveMainPageLinks(EFI_HII_HANDLE handle);

// Lists the controls and the links whose formsets are present.
void RebuildMainPage();

}  // namespace orvo
