#include "forms/parse/parse.h"

#include <algorithm>

#include "core/variables/variable_cache.h"
#include "forms/callbacks/refresh_events.h"
#include "forms/dynamic/notify_queue.h"
#include "forms/model/application_data.h"
#include "forms/parse/build_time_pages.h"
#include "forms/parse/formset_list.h"
#include "forms/parse/formset_parser.h"
#include "forms/parse/main_page.h"
#include "forms/parse/ref_links.h"
#include "forms/seams/graphical_front_end.h"

namespace orvo {
namespace {

constexpr EFI_GUID DYNAMIC_PAGE_COUNT_GUID = Guid("B63BF800-F267-4F55-9217-E97FB3B69846");
constexpr VariableName kDynamicPageCount{u"DynamicPageCount", DYNAMIC_PAGE_COUNT_GUID};

// Makes each loaded cache as long as the variable list, so that no value outlives its variable.
void RebuildVariableList() {
  VariableCaches& caches = Caches();
  for (VariableCache* cache :
       {&caches.edited, &caches.standard_defaults, &caches.manufacturing_defaults}) {
    if (!cache->empty()) cache->resize(Tables().variables.size());
  }
  FreeVariableSnapshot();
}

}  // namespace

EFI_STATUS ParseAllForms() {
  if (!AppData().formsets.empty() || !AppData().controls.empty()) FreeParsedForms();
  if (const EFI_STATUS status = WatchFormPackages(); Failed(status)) return status;
  if (const EFI_STATUS status = ListFormsetHandles(); Failed(status)) return status;

  AdoptBuildTimePages();
  for (FormsetEntry& entry : AppData().formsets) {
    if (!entry.parsed) ParseFormset(entry);
  }
  RebuildVariableList();
  RebuildPageList();
  PublishDynamicPageCount();
  return EFI_SUCCESS;
}

void FreeParsedForms() {
  StopWatchingFormPackages();
  CloseRefreshEvents();
  ResetMainPage();
  BindSetupDataBlob();
  AppData() = {};
  RebuildVariableList();
}

EFI_STATUS ReparseFormset(FormsetEntry& entry) {
  const EFI_STATUS status = ParseFormset(entry);
  RebuildVariableList();
  RebuildPageList();
  FrontEnd().RebindFormNodes();
  return status;
}

void RebuildPageList() {
  RebuildMainPage();
  AppData().questions.Rebuild(Tables().pages);
  for (const PageRecord& page : Tables().pages) {
    for (ControlRecord* control : page.controls) LinkRefTargets(page, *control);
  }
}

void PublishDynamicPageCount() {
  const std::deque<FormsetEntry>& formsets = AppData().formsets;
  const uint64_t count = std::count_if(formsets.begin(), formsets.end(),
                                       [](const FormsetEntry& entry) { return entry.counted; });
  WriteVariable(kDynamicPageCount, kVolatileBootOnly, BytesOf(count));
  ReloadVariable(var::kDynamicPageCount);
}

}  // namespace orvo
