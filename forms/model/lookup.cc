#include "forms/model/lookup.h"

#include <algorithm>

#include "core/strings/hii_protocols.h"
#include "forms/model/application_data.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

ModuleState<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL*> g_to_text;

bool IsPresentIn(const PageRecord& page, const EFI_GUID& formset) {
  return page.hii_handle != nullptr && Tables().formset_ids[page.formset].guid == formset;
}

bool HasDevicePath(EFI_HII_HANDLE handle, std::u16string_view text) {
  const std::optional<DevicePathView> path = GetHandleDevicePath(handle);
  return path && DevicePathToTextCached(*path) == text;
}

}  // namespace

PageRecord* FindPageByFormsetAndForm(const EFI_GUID& formset, EFI_FORM_ID form) {
  for (PageRecord& page : Tables().pages) {
    if (page.form_id == form && IsPresentIn(page, formset)) return &page;
  }
  return nullptr;
}

PageRecord* FindFormsetPage(const EFI_GUID& formset) {
  for (PageRecord& page : Tables().pages) {
    if (IsPresentIn(page, formset)) return &page;
  }
  return nullptr;
}

std::vector<PageRecord*> FindDevicePages(std::u16string_view device_path) {
  std::vector<PageRecord*> found;
  std::vector<EFI_HII_HANDLE> seen = {nullptr};
  for (PageRecord& page : Tables().pages) {
    if (std::find(seen.begin(), seen.end(), page.hii_handle) != seen.end()) continue;
    seen.push_back(page.hii_handle);
    if (HasDevicePath(page.hii_handle, device_path)) found.push_back(&page);
  }
  return found;
}

std::optional<DevicePathView> GetHandleDevicePath(EFI_HII_HANDLE handle) {
  EFI_HANDLE driver = nullptr;
  if (Failed(LocateHiiProtocols()) ||
      Failed(Hii().database->GetPackageListHandle(Hii().database, handle, &driver))) {
    return std::nullopt;
  }
  return DevicePathView::OfHandle(driver);
}

std::optional<std::u16string> DevicePathToTextCached(DevicePathView path) {
  EFI_DEVICE_PATH_TO_TEXT_PROTOCOL*& to_text = *g_to_text;
  if (to_text == nullptr && Failed(LocateProtocol(to_text))) return std::nullopt;
  const PoolPtr<char16_t> text(to_text->ConvertDevicePathToText(path.get(), false, false));
  if (!text) return std::nullopt;
  return text.get();
}

ControlRecord* GetPageControl(PageNumber page, size_t position) {
  const PageRecord* record = GetPageByIndex(page);
  if (record == nullptr || record->hii_handle == nullptr) return nullptr;
  return position < record->controls.size() ? record->controls[position] : nullptr;
}

size_t GetPageControlCount(PageNumber page) {
  const PageRecord* record = GetPageByIndex(page);
  return record != nullptr ? record->controls.size() : 0;
}

std::optional<size_t> FindControlByQuestionId(PageNumber page, EFI_QUESTION_ID id) {
  for (size_t i = 0; const ControlRecord* control = GetPageControl(page, i); ++i) {
    if (IsQuestion(control->question) && control->question_id == id) return i;
  }
  return std::nullopt;
}

ControlRecord* FindQuestion(PageNumber page, EFI_QUESTION_ID id) {
  const PageRecord* record = GetPageByIndex(page);
  return record != nullptr ? AppData().questions.FindQuestion(*record, id) : nullptr;
}

std::optional<VariableIndex> VariableIndexForVarstore(uint16_t varstore,
                                                      const ControlRecord& control) {
  if (varstore == 0 || control.hii_handle == nullptr) return std::nullopt;
  for (VariableIndex index = 0; const VariableRecord* record = GetVariableByIndex(index); ++index) {
    if (record->hii_handle == control.hii_handle && record->varstore_id == varstore) return index;
  }
  return std::nullopt;
}

std::optional<FormsetStrings> GetFormsetStrings(EFI_HII_HANDLE handle) {
  const FormsetEntry* entry = FindFormsetEntry(handle);
  if (entry == nullptr || !entry->package) return std::nullopt;
  const auto formset = entry->package.formset().As<EFI_IFR_FORM_SET>();
  return FormsetStrings{formset.FormSetTitle, formset.Help};
}

}  // namespace orvo
