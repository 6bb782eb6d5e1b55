// The page number and the parent of each form of one formset, known before any form is walked so
// that a link may lead to a later form.
#pragma once

#include <span>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

struct NumberedForm {
  IfrOpcode opcode;
  PageNumber page;
};

class FormIdMap {
 public:
  // A form's parent is the last page with a link to it, or else the first form, which has none.
  // No form is its own ancestor.
  static FormIdMap BuildFormIdMap(std::span<const NumberedForm> forms, const EFI_GUID& formset);

  // kMainPage for a form that the formset does not have.
  PageNumber PageNumberForFormId(EFI_FORM_ID id) const;

  // By its place among the forms, since two may have the same id.
  PageNumber ParentOf(size_t index) const;

 private:
  struct Entry {
    EFI_FORM_ID id;
    PageNumber page;
    size_t parent = 0;  // An index into the entries, of which the first form's is 0.
  };

  std::optional<size_t> Find(EFI_FORM_ID id) const;
  std::vector<size_t> FollowLinks(std::span<const NumberedForm> forms, const EFI_GUID& formset);
  void BreakCycles(std::span<const size_t> order);

  std::vector<Entry> entries_;  // In the order of the forms.
  std::vector<size_t> by_id_;
};

}  // namespace orvo
