#include "forms/parse/build_time_pages.h"

#include <algorithm>

#include "forms/callbacks/refresh_events.h"
#include "forms/model/application_data.h"
#include "forms/model/lookup.h"
#include "forms/model/opcodes.h"
#include "forms/parse/formset_parser.h"
#include "forms/parse/main_page.h"
#include "forms/parse/question_defaults.h"
#include "forms/parse/varstores.h"
#include "forms/questions/accessors.h"

namespace orvo {
namespace {

// The main page's links are given as offsets into a package of nothing but a FORM_SET without class
// GUIDs and a REF for each top-level page.
constexpr size_t kFirstLinkOffset = 27;
constexpr size_t kLinkSize = 15;

struct BoundOpcodes {
  IfrOpcode question;
  IfrOpcode condition;
};

// Nothing when an offset does not lead to an opcode of the package.
std::optional<BoundOpcodes> FindOpcodes(const IfrPackage& package, const BuildTimeControl& stored) {
  BoundOpcodes found;
  if (stored.question_offset != 0) {
    found.question = package.OpcodeAt(stored.question_offset);
    if (!found.question) return std::nullopt;
  }
  if (stored.condition_offset != 0) {
    // The sum wraps, as a condition lies before its question.
    found.condition = package.OpcodeAt(stored.question_offset + stored.condition_offset);
    if (!found.condition) return std::nullopt;
  }
  return found;
}

bool HasOtherLength(const FormsetEntry& entry) {
  const SetupDataBlob& blob = BuildTimeData();
  for (size_t i = 1; i < blob.formset_ids.size() && i <= blob.FormsetLengthTable.size(); ++i) {
    if (blob.formset_ids[i] == entry.id &&
        blob.FormsetLengthTable[i - 1] != entry.package.length()) {
      return true;
    }
  }
  return false;
}

bool Describes(const BuildTimePage& page, const FormsetEntry& entry) {
  return !HasOtherLength(entry) &&
         std::all_of(page.controls.begin(), page.controls.end(), [&](const BuildTimeControl& c) {
           return FindOpcodes(entry.package, c).has_value();
         });
}

// A check's record has only its outermost condition. Its own opcode lies as far into the form as
// its key says.
IfrOpcode FindCheck(const ControlRecord& control) {
  IfrOpcode form = control.condition;
  while (form && !IsForm(form)) form = form.Parent();
  if (IsCheck(control.condition) || !form) return control.condition;
  for (const IfrOpcode opcode : control.condition.Scope()) {
    if (IsCheck(opcode) && opcode.CountFrom(form) >= control.key) return opcode;
  }
  return {};
}

void BindStorage(FormsetEntry& entry, ControlRecord& control) {
  const auto header = control.question.As<EFI_IFR_QUESTION_HEADER>();
  VariableRecord& variable = Tables().variables[control.variable];
  control.value_width = OpcodeValueWidth(control.question);
  if (header.VarStoreId == 0) {
    if (control.value_width != 0) KeepValueInMemory(entry, control);
    return;
  }
  control.value_offset = variable.flags.name_value ? 0 : header.VarStoreInfo;
  if (variable.hii_handle == nullptr) {
    variable.hii_handle = entry.hii_handle;
    entry.variables.push_back(control.variable);
  }
}

void BindControl(FormsetEntry& entry, const BuildTimeControl& stored, ControlRecord& control) {
  const BoundOpcodes opcodes = FindOpcodes(entry.package, stored).value_or(BoundOpcodes{});
  control.hii_handle = entry.hii_handle;
  control.package = entry.package;
  control.question = opcodes.question;
  control.condition = opcodes.condition;
  if (control.type == ControlType::kInconsistentIf || control.type == ControlType::kNoSubmitIf) {
    control.check = FindCheck(control);
  }
  if (!IsQuestion(control.question)) return;
  BindStorage(entry, control);
  // A text's default is stored as a string id, which only the formset's package can resolve.
  if (control.type == ControlType::kString) CollectQuestionDefaults(control);
  if (control.question.code() == EFI_IFR_CHECKBOX_OP) control.type = CheckboxControlType(control);
  if (control.flags.has_refresh_group) CreateRefreshEvent(control);
}

class PageAdopter {
 public:
  // The headers are taken from the tables, where the boot flow may have marked some.
  PageAdopter() : stored_(BuildTimeData().pages), headers_(std::exchange(Tables().pages, {})) {
    for (size_t i = 0; i < stored_.size(); ++i) {
      const PageRecord& page = stored_[i].record;
      FormsetEntry* entry =
          i != kMainPage ? FindFormsetEntryForPage(Tables().formset_ids[page.formset], page.form_id)
                         : nullptr;
      entries_.push_back(entry);
      if (entry == nullptr) continue;
      entry->build_time = true;
      if (!Describes(stored_[i], *entry)) changed_.push_back(entry);
    }
  }

  void Adopt() {
    if (stored_.empty()) AppendPageData();
    for (size_t i = 0; i < stored_.size(); ++i) copies_.push_back(CopyOrParse(i));
    for (PageRecord* page : copies_) {
      if (page != nullptr) RelinkPageNumbers(*page);
    }
    StartMainPage(BindMainPageLinks());
  }

 private:
  // Null for a page that is dropped.
  PageRecord* CopyOrParse(size_t index) {
    FormsetEntry* entry = entries_[index];
    if (std::count(changed_.begin(), changed_.end(), entry) != 0) {
      if (!entry->parsed) ParseFormset(*entry);
      return nullptr;
    }
    PageRecord* page = AppendPageData();
    if (page == nullptr) return nullptr;
    headers_[index].number = page->number;
    *page = headers_[index];
    for (const BuildTimeControl& stored : stored_[index].controls) {
      ControlRecord& control = AppendControlRecord(stored.record);
      control.page = page->number;
      if (entry != nullptr) BindControl(*entry, stored, control);
      page->controls.push_back(&control);
    }
    if (entry == nullptr) return page;
    entry->parsed = true;
    page->hii_handle = entry->hii_handle;
    if (IsInMainPageLinkTable(*page)) AddMainPageLink(*page);
    return page;
  }

  void RelinkPageNumbers(PageRecord& page) const {
    page.parent = NewNumber(page.parent).value_or(kMainPage);
    for (ControlRecord* control : page.controls) {
      control->destination_page = NewNumber(control->destination_page).value_or(kNoPage);
    }
  }

  std::optional<PageNumber> NewNumber(PageNumber old_number) const {
    if (old_number >= copies_.size()) return std::nullopt;
    const PageRecord& stored = stored_[old_number].record;
    const PageRecord* page = copies_[old_number];
    if (page == nullptr) {
      page = FindPageByFormsetAndForm(Tables().formset_ids[stored.formset].guid, stored.form_id);
    }
    return page != nullptr ? std::optional(page->number) : std::nullopt;
  }

  // Gives the main page's own links the titles of their formsets, and counts the top-level pages.
  size_t BindMainPageLinks() const {
    size_t top_level = 0;
    size_t link_offset = kFirstLinkOffset;
    for (size_t i = 1; i < stored_.size(); ++i) {
      if (stored_[i].record.parent != kMainPage) continue;
      ++top_level;
      if (entries_[i] == nullptr) continue;
      BindMainPageLink(*entries_[i], link_offset);
      link_offset += kLinkSize;
    }
    return top_level;
  }

  void BindMainPageLink(const FormsetEntry& entry, size_t link_offset) const {
    const auto formset = entry.package.formset().As<EFI_IFR_FORM_SET>();
    const std::vector<BuildTimeControl>& stored = stored_[kMainPage].controls;
    for (size_t i = 0; i < stored.size(); ++i) {
      ControlRecord& control = *copies_[kMainPage]->controls[i];
      control.flags.visible = false;
      if (control.type == ControlType::kMarker) control.hii_handle = entry.hii_handle;
      if (stored[i].question_offset != link_offset) continue;
      control.hii_handle = entry.hii_handle;
      control.prompt = formset.FormSetTitle;
      control.help = formset.Help;
    }
  }

  const std::vector<BuildTimePage>& stored_;
  std::deque<PageRecord> headers_;
  std::vector<FormsetEntry*> entries_;  // For each stored page; null when its formset is absent.
  std::vector<FormsetEntry*> changed_;
  std::vector<PageRecord*> copies_;  // For each stored page.
};

}  // namespace

FormsetEntry* FindFormsetEntryForPage(const FormsetIdRecord& id, EFI_FORM_ID form) {
  for (FormsetEntry& entry : AppData().formsets) {
    if (!entry.package || entry.id != id) continue;
    for (const IfrOpcode opcode : FormsOf(entry.package.formset())) {
      if (FormIdOf(opcode) == form) return &entry;
    }
  }
  return nullptr;
}

void AdoptBuildTimePages() { PageAdopter().Adopt(); }

}  // namespace orvo
