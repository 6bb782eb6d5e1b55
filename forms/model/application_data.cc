#include "forms/model/application_data.h"

#include <algorithm>

#include "platform/protocols/post_screen.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/console.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kVariableLimit = 300;
constexpr size_t kLimitMessageSeconds = 20;

ModuleState<ApplicationData> g_data;

uint16_t AppendFormsetIdRecord(const FormsetIdRecord& id) {
  Tables().formset_ids.push_back(id);
  return static_cast<uint16_t>(Tables().formset_ids.size() - 1);
}

}  // namespace

ApplicationData& AppData() { return *g_data; }

FormsetEntry* FindFormsetEntry(EFI_HII_HANDLE handle) {
  for (FormsetEntry& entry : g_data->formsets) {
    if (handle != nullptr && entry.hii_handle == handle) return &entry;
  }
  return nullptr;
}

ControlRecord& AppendControlRecord(ControlRecord control) {
  return g_data->controls.emplace_back(std::move(control));
}

PageRecord* AppendPageData() {
  std::deque<PageRecord>& pages = Tables().pages;
  if (pages.size() >= kNoPage) return nullptr;
  pages.push_back({.number = static_cast<PageNumber>(pages.size())});
  return &pages.back();
}

VariableIndex AppendVariableRecord(const VariableRecord& record) {
  std::deque<VariableRecord>& variables = Tables().variables;
  variables.push_back(record);
  if (variables.size() >= kVariableLimit) {
    ReportParseLimit(u"Reached KUB Maximum supported variables");
  }
  return static_cast<VariableIndex>(variables.size() - 1);
}

uint16_t FindOrAddFormsetId(const FormsetIdRecord& id) {
  const std::deque<FormsetIdRecord>& ids = Tables().formset_ids;
  const auto found = std::find(ids.begin(), ids.end(), id);
  return found != ids.end() ? static_cast<uint16_t>(found - ids.begin())
                            : AppendFormsetIdRecord(id);
}

void ReportParseLimit(const char16_t* text) {
  const auto* screen = LocateProtocol<PostScreenProtocol>();
  EFI_EVENT timer = nullptr;
  if (screen != nullptr && !Failed(screen->DisplayInfoBox(u" Unrecoverable Error", text,
                                                          kLimitMessageSeconds, &timer))) {
    return;
  }
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = System().ConOut) out->OutputString(out, text);
}

}  // namespace orvo
