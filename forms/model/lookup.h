// Finding pages, controls and variables in the application data. Each gives null or nothing when
// there is no such record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/setup_data/engine_tables.h"
#include "platform/uefi/device_path.h"

namespace orvo {

// Of the pages whose formset is present, the first with this form, or of this formset.
PageRecord* FindPageByFormsetAndForm(const EFI_GUID& formset, EFI_FORM_ID form);
PageRecord* FindFormsetPage(const EFI_GUID& formset);

// The first page of each formset whose driver has the device path with this text.
std::vector<PageRecord*> FindDevicePages(std::u16string_view device_path);

std::optional<DevicePathView> GetHandleDevicePath(EFI_HII_HANDLE handle);
std::optional<std::u16string> DevicePathToTextCached(DevicePathView path);

ControlRecord* GetPageControl(PageNumber page, size_t position);
size_t GetPageControlCount(PageNumber page);

// The position on the page.
std::optional<size_t> FindControlByQuestionId(PageNumber page, EFI_QUESTION_ID id);

// On the page, or else anywhere in its formset.
ControlRecord* FindQuestion(PageNumber page, EFI_QUESTION_ID id);

// Among the varstores of the control's formset.
std::optional<VariableIndex> VariableIndexForVarstore(uint16_t varstore,
                                                      const ControlRecord& control);

struct FormsetStrings {
  EFI_STRING_ID title;
  EFI_STRING_ID help;
};

std::optional<FormsetStrings> GetFormsetStrings(EFI_HII_HANDLE handle);

// Visits the controls of every present page, in order. The visitor may run a driver's callback or a
// dialog, during which pages can come and go.
template <typename Visitor>
void ForEachControl(Visitor visit) {
  for (size_t page = 0; page < Tables().pages.size(); ++page) {
    for (size_t i = 0; ControlRecord* control = GetPageControl(page, i); ++i) visit(*control);
  }
}

}  // namespace orvo
