// One formset of the HII database, and what the application data holds on its behalf.
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

// Where a question that names no storage keeps its value.
struct MemorySlot {
  uint16_t offset = 0;
  uint32_t width = 0;
};

// The pages and controls of a formset that was removed. When it comes back it takes them again, so
// that page numbers and control addresses outlive a driver's rebuilding of its forms.
class RetiredRecords {
 public:
  struct Control {
    ControlRecord* record = nullptr;
    MemorySlot slot;
  };

  // Blanks the page and its controls.
  void Retire(PageRecord& page, std::optional<VariableIndex> memory_variable);

  // Call between the last Retire and the first Take.
  void Sort();

  // The slot of the same form, if that had as many controls.
  std::optional<PageNumber> TakePage(EFI_FORM_ID form, size_t control_count);

  // The record of the same question; for a statement, the form's next one of that type.
  Control TakeControl(EFI_FORM_ID form, const ControlRecord& like);

 private:
  struct PageEntry {
    EFI_FORM_ID form;
    size_t control_count;
    PageNumber number;
  };

  using ControlKey = std::tuple<EFI_FORM_ID, ControlType, EFI_QUESTION_ID>;

  struct ControlEntry {
    ControlKey key;
    size_t age;
    Control control;
  };

  std::vector<PageEntry> pages_;
  std::vector<ControlEntry> controls_;
};

struct FormsetEntry {
  EFI_HII_HANDLE hii_handle = nullptr;
  IfrPackage package;  // Empty while the formset is removed.
  FormsetIdRecord id;

  bool parsed = false;
  bool build_time = false;  // The setup data has pages of it.
  bool counted = false;     // Among the formsets of DynamicPageCount.
  bool on_request = false;  // A driver showed it through SendForm: parsed whatever its class.

  std::vector<VariableIndex> variables;  // Those of its varstores.
  std::optional<VariableIndex> memory_variable;

  ControlRecord* main_page_link = nullptr;
  RetiredRecords retired;
};

}  // namespace orvo
