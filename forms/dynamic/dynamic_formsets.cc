#include "forms/dynamic/dynamic_formsets.h"

#include <algorithm>

#include "core/defaults/defaults_caches.h"
#include "core/variables/variable_cache.h"
#include "core/variables/variable_storage.h"
#include "forms/callbacks/driver_call.h"
#include "forms/callbacks/refresh_events.h"
#include "forms/config/driver_answers.h"
#include "forms/dynamic/notify_queue.h"
#include "forms/model/application_data.h"
#include "forms/parse/formset_list.h"
#include "forms/parse/main_page.h"
#include "forms/parse/parse.h"
#include "forms/parse/ref_links.h"
#include "forms/seams/graphical_front_end.h"

namespace orvo {
namespace {

// A driver that registers its forms anew has another handle for the same formset.
FormsetEntry& EntryFor(EFI_HII_HANDLE handle, const FormsetIdRecord& id) {
  if (FormsetEntry* own = FindFormsetEntry(handle)) {
    if (own->id == id) return *own;
    own->hii_handle = nullptr;
  }
  for (FormsetEntry& entry : AppData().formsets) {
    if (!entry.package && entry.id == id) return entry;
  }
  return AppData().formsets.emplace_back(FormsetEntry{.id = id});
}

// Gives the formset's variables their stored values, and its questions their defaults.
void ExtendVariableCache(const FormsetEntry& entry) {
  std::vector<VariableIndex> variables = entry.variables;
  if (entry.memory_variable) variables.push_back(*entry.memory_variable);
  for (const VariableIndex index : variables) {
    const size_t cached = CachedBytes(index).size();
    const VariableRecord& record = Tables().variables[index];
    if (cached != 0 && (cached == record.size || IsNvramVariable(index, record))) continue;
    ReloadVariable(index);
    StartDefaultsFrom(index, CachedBytes(index));
  }
  for (const PageRecord& page : Tables().pages) {
    if (page.hii_handle == entry.hii_handle) LoadPageControlDefaults(page);
  }
  for (const VariableIndex index : variables) CompleteFromDefaults(index);
}

void BuildTabs(EFI_HII_HANDLE handle) {
  for (size_t i = 0; const PageRecord* page = GetPageByIndex(i); ++i) {
    if (page->hii_handle == handle) FrontEnd().BuildAdvancedFormPage(page->number);
  }
}

// True when the application data changed.
bool Apply(const PackageNotifyNode& node) {
  FormsetEntry* entry = FindFormsetEntry(node.handle);
  // An update of a list that the parse left out does not bring it in.
  if (entry == nullptr && !node.new_list) return false;
  const IfrPackage package = node.removed ? IfrPackage() : ExportFormPackage(node.handle);
  const bool present = entry != nullptr && entry->package;
  if (present) RemoveDynamicFormset(*entry);
  if (package) AddDynamicFormset(node.handle, package);
  FinishCallbackUpdates(node.handle);
  return present || package;
}

// Follows the form that was shown to its new page, or leaves it if it has none.
void ReturnToForm(EFI_HII_HANDLE handle, EFI_FORM_ID form) {
  const std::deque<PageRecord>& pages = Tables().pages;
  const auto page = std::find_if(pages.begin(), pages.end(), [&](const PageRecord& candidate) {
    return candidate.hii_handle == handle && candidate.form_id == form;
  });
  FrontEnd().SwitchAdvancedTab(page != pages.end() ? page->number
                                                   : FrontEnd().AdoptionPageNumber());
}

void ApplyQueue(std::span<const PackageNotifyNode> queue) {
  const PageRecord* shown = GetPageByIndex(FrontEnd().ShownPageNumber().value_or(kNoPage));
  const EFI_HII_HANDLE shown_handle = shown != nullptr ? shown->hii_handle : nullptr;
  const EFI_FORM_ID shown_form = shown != nullptr ? shown->form_id : 0;

  bool changed = false;
  bool shown_changed = false;
  for (const PackageNotifyNode& node : queue) {
    if (!Apply(node)) continue;
    changed = true;
    shown_changed |= node.handle == shown_handle;
  }
  if (changed) PublishDynamicPageCount();
  if (shown_changed) ReturnToForm(shown_handle, shown_form);
}

}  // namespace

void ApplyPackageNotifications() {
  if (DriverCall::Current() != nullptr) return;
  if (PackageNotificationsPending()) ApplyQueue(TakePackageNotifications());
  RefreshSignalledControls();
}

EFI_STATUS AddDynamicFormset(EFI_HII_HANDLE handle, const IfrPackage& package) {
  FormsetEntry& entry = EntryFor(handle, ReadFormsetClass(package));
  entry.hii_handle = handle;
  entry.package = package;
  const EFI_STATUS status = ReparseFormset(entry);
  ExtendVariableCache(entry);
  BuildTabs(handle);
  return status;
}

bool ParseFormsetOnRequest(EFI_HII_HANDLE handle) {
  const IfrPackage package = ExportFormPackage(handle);
  if (!package) return false;
  FormsetEntry* entry = FindFormsetEntry(handle);
  if (entry != nullptr && entry->package && entry->on_request) return true;
  if (entry != nullptr && entry->package) RemoveDynamicFormset(*entry);
  FormsetEntry& parsed = EntryFor(handle, ReadFormsetClass(package));
  parsed.on_request = true;
  AddDynamicFormset(handle, package);
  FinishCallbackUpdates(handle);
  PublishDynamicPageCount();
  return true;
}

void EndFormsetOnRequest(EFI_HII_HANDLE handle) {
  FormsetEntry* entry = FindFormsetEntry(handle);
  if (entry == nullptr || !entry->on_request) return;
  entry->on_request = false;
  if (entry->package) RemoveDynamicFormset(*entry);
  if (const IfrPackage package = ExportFormPackage(handle)) AddDynamicFormset(handle, package);
  FinishCallbackUpdates(handle);
  PublishDynamicPageCount();
}

void RemoveDynamicFormset(FormsetEntry& entry) {
  CloseRefreshEvents(entry.hii_handle);
  RemoveMainPageLinks(entry.hii_handle);
  std::vector<PageNumber> lost;
  for (PageRecord& page : Tables().pages) {
    if (page.hii_handle != entry.hii_handle) continue;
    FrontEnd().HideTab(page);
    entry.retired.Retire(page, entry.memory_variable);
    lost.push_back(page.number);
  }
  for (const PageNumber page : lost) ResetLostPageLinks(page);
  entry.package = {};
  entry.parsed = false;
  entry.counted = false;
  entry.variables.clear();
  RebuildPageList();
}

void FinishCallbackUpdates(EFI_HII_HANDLE handle) {
  const FormsetEntry* entry = FindFormsetEntry(handle);
  const auto declared = [entry](VariableIndex index) {
    return entry != nullptr && entry->package &&
           (index == entry->memory_variable ||
            std::count(entry->variables.begin(), entry->variables.end(), index) != 0);
  };
  VariableCaches& caches = Caches();
  for (VariableIndex index = 0; VariableRecord* record = GetVariableByIndex(index); ++index) {
    if (record->hii_handle != handle || declared(index)) continue;
    record->hii_handle = nullptr;
    // One in NVRAM can still be saved, and other formsets may be using it.
    if (IsNvramVariable(index, *record)) continue;
    // Its edits go with it, and the next save says that they were not saved.
    if (HoldsEdits(index, CachedBytes(index))) NoteDroppedEdits();
    for (VariableCache* cache :
         {&caches.edited, &caches.standard_defaults, &caches.manufacturing_defaults}) {
      if (index < cache->size()) (*cache)[index] = {};
    }
  }
  FreeVariableSnapshot();
}

}  // namespace orvo
