// The way by which the user came to the current page. It names forms, not pages, because a form
// that its driver replaces may get another page number.
#pragma once

#include <optional>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

class PageHistory {
 public:
  // The page from which this one was reached, if its form is still there.
  std::optional<PageNumber> FindPageHistoryEntry(const PageRecord& page) const;

  // A return to a page on the way forgets all that came after it.
  void PushPageHistory(const PageRecord& page);

  void Clear() { way_.clear(); }

 private:
  struct Entry {
    EFI_HII_HANDLE handle;
    EFI_FORM_ID form;

    friend bool operator==(const Entry&, const Entry&) = default;
  };

  static Entry EntryOf(const PageRecord& page) { return {page.hii_handle, page.form_id}; }

  std::vector<Entry> way_;
};

}  // namespace orvo
