#include "forms/parse/formset_parser.h"

#include <algorithm>

#include "forms/model/application_data.h"
#include "forms/model/opcodes.h"
#include "forms/parse/form_controls.h"
#include "forms/parse/formset_list.h"
#include "forms/parse/main_page.h"
#include "forms/questions/accessors.h"
#include "forms/seams/graphical_front_end.h"

namespace orvo {
namespace {

bool HasAcceptedClass(IfrOpcode formset) {
  const EFI_GUID first = formset.As<EFI_IFR_FORM_SET>().FirstClassGuid;
  return first == EFI_HII_PLATFORM_SETUP_FORMSET_GUID ||
         first == EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
}

bool IsListedAtBuildTime(const EFI_GUID& formset) {
  const SetupDataBlob& blob = BuildTimeData();
  return std::any_of(blob.pages.begin(), blob.pages.end(), [&](const BuildTimePage& page) {
    return blob.formset_ids[page.record.formset].guid == formset;
  });
}

void EnsureSetupVariable(const EFI_GUID& formset) {
  if (FindSetupVariable(formset)) return;
  AppendVariableRecord({.vendor = formset, .name = {u"Setup"}, .attributes = kStoredRuntime});
}

std::vector<EFI_IFR_FORM_MAP_METHOD> MethodsOf(IfrOpcode form_map) {
  return ArrayFrom<EFI_IFR_FORM_MAP_METHOD>(form_map.After<EFI_IFR_FORM_MAP>());
}

void ReadTitle(IfrOpcode form, PageRecord& page) {
  if (form.code() == EFI_IFR_FORM_OP) {
    page.title = TitleStringId(form);
    return;
  }
  const std::vector<EFI_IFR_FORM_MAP_METHOD> methods = MethodsOf(form);
  const auto standard = std::find_if(methods.begin(), methods.end(), [](const auto& method) {
    return EFI_GUID(method.MethodIdentifier) == EFI_HII_STANDARD_FORM_GUID;
  });
  page.flags.standard_map = standard != methods.end();
  page.title = (page.flags.standard_map ? *standard : methods.front()).MethodTitle;
}

// Places the first page of a formset that the setup data knows nothing of.
void PlaceEntryPage(const FormsetEntry& entry, PageRecord& page) {
  const EFI_GUID& guid = entry.id.guid;
  const bool browsable =
      guid != EFI_HII_DRIVER_HEALTH_FORMSET_GUID && guid != EFI_HII_USER_CREDENTIAL_FORMSET_GUID;
  page.title = TitleStringId(entry.package.formset());
  if (const std::optional<SendFormSelection>& selection = Selection()) {
    const bool asked_for = selection->formset ? selection->formset == guid : browsable;
    page.flags.entry_page = !asked_for;
    return;
  }
  page.flags.entry_page = true;
  page.flags.adopted = browsable;
  if (browsable) page.parent = FrontEnd().AdoptionPageNumber();
}

class FormsetParser {
 public:
  explicit FormsetParser(FormsetEntry& entry)
      : entry_(entry), formset_(entry.package.formset()), varstores_(entry) {}

  EFI_STATUS Parse() {
    EnsureSetupVariable(entry_.id.guid);
    for (const IfrOpcode opcode : formset_.Scope()) varstores_.BindVarstore(opcode);
    const EFI_STATUS status = MatchReparsedPages();
    FillPages();
    return status;
  }

 private:
  // Gives each form the page that it had before it was removed, or a new one.
  EFI_STATUS MatchReparsedPages() {
    entry_.retired.Sort();
    for (const IfrOpcode form : FormsOf(formset_)) {
      if (form.code() == EFI_IFR_FORM_MAP_OP && MethodsOf(form).empty()) {
        return EFI_INVALID_PARAMETER;
      }
      std::vector<IfrOpcode> controls = ControlOpcodes(form);
      const auto earlier = entry_.retired.TakePage(FormIdOf(form), controls.size());
      const PageRecord* page = earlier ? GetPageByIndex(*earlier) : AppendPageData();
      if (page == nullptr) return EFI_OUT_OF_RESOURCES;
      forms_.push_back({form, page->number});
      control_opcodes_.push_back(std::move(controls));
    }
    return EFI_SUCCESS;
  }

  void FillPages() {
    if (forms_.empty()) return;
    const FormIdMap map = FormIdMap::BuildFormIdMap(forms_, entry_.id.guid);
    const uint16_t formset = FindOrAddFormsetId(entry_.id);
    for (size_t i = 0; i < forms_.size(); ++i) {
      const auto& [form, number] = forms_[i];
      PageRecord& page = Tables().pages[number];
      page = {.hii_handle = entry_.hii_handle,
              .formset = formset,
              .form_id = FormIdOf(form),
              .number = number,
              .parent = map.ParentOf(i)};
      ReadTitle(form, page);
      ParseFormControls({entry_, varstores_, map}, form, control_opcodes_[i], page);
    }
    PageRecord& first = Tables().pages[forms_.front().page];
    if (!IsListedAtBuildTime(entry_.id.guid)) PlaceEntryPage(entry_, first);
    LinkFormsetFromMainPage(entry_, first);
  }

  FormsetEntry& entry_;
  IfrOpcode formset_;
  VarstoreMap varstores_;
  std::vector<NumberedForm> forms_;
  std::vector<std::vector<IfrOpcode>> control_opcodes_;  // For each of the forms.
};

}  // namespace

EFI_STATUS ParseFormset(FormsetEntry& entry) {
  entry.parsed = true;
  if (!entry.on_request && !HasAcceptedClass(entry.package.formset())) return EFI_ABORTED;
  EFI_STATUS status = FormsetParser(entry).Parse();
  if (entry.id.guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID && !Selection() &&
      !IsListedAtBuildTime(entry.id.guid) && !Failed(status)) {
    status = EFI_ABORTED;
  }
  entry.counted = !Failed(status) && !entry.build_time;
  return status;
}

}  // namespace orvo
