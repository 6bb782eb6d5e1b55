#include "forms/text_setup/page_history.h"

#include <algorithm>

#include "core/setup_data/engine_tables.h"

namespace orvo {

std::optional<PageNumber> PageHistory::FindPageHistoryEntry(const PageRecord& page) const {
  const auto entry = std::ranges::find(way_, EntryOf(page));
  if (entry == way_.begin() || entry == way_.end()) return std::nullopt;
  for (const PageRecord& candidate : Tables().pages) {
    if (EntryOf(candidate) == *(entry - 1)) return candidate.number;
  }
  return std::nullopt;
}

void PageHistory::PushPageHistory(const PageRecord& page) {
  way_.erase(std::ranges::find(way_, EntryOf(page)), way_.end());
  way_.push_back(EntryOf(page));
}

}  // namespace orvo
