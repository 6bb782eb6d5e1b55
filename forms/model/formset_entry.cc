#include "forms/model/formset_entry.h"

#include <algorithm>
#include <tuple>

namespace orvo {

void RetiredRecords::Retire(PageRecord& page, std::optional<VariableIndex> memory_variable) {
  pages_.push_back({page.form_id, page.controls.size(), page.number});
  for (ControlRecord* control : page.controls) {
    MemorySlot slot;
    if (control->variable == memory_variable) slot = {control->value_offset, control->value_width};
    controls_.push_back(
        {{page.form_id, control->type, control->question_id}, controls_.size(), {control, slot}});
    *control = {};
  }
  page.controls.clear();
  page.hii_handle = nullptr;
  page.flags = {};
}

void RetiredRecords::Sort() {
  std::erase_if(controls_, [](const ControlEntry& entry) { return !entry.control.record; });
  std::sort(controls_.begin(), controls_.end(), [](const ControlEntry& a, const ControlEntry& b) {
    return std::tie(a.key, a.age) < std::tie(b.key, b.age);
  });
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i].age = i;
}

std::optional<PageNumber> RetiredRecords::TakePage(EFI_FORM_ID form, size_t control_count) {
  const auto found = std::find_if(pages_.begin(), pages_.end(), [&](const PageEntry& page) {
    return page.form == form && page.control_count == control_count;
  });
  if (found == pages_.end()) return std::nullopt;
  const PageNumber number = found->number;
  pages_.erase(found);
  return number;
}

RetiredRecords::Control RetiredRecords::TakeControl(EFI_FORM_ID form, const ControlRecord& like) {
  const ControlKey key{form, like.type, like.question_id};
  // Those of one key are taken from the front.
  const auto found =
      std::partition_point(controls_.begin(), controls_.end(), [&](const ControlEntry& entry) {
        return entry.key < key || (entry.key == key && !entry.control.record);
      });
  if (found == controls_.end() || found->key != key) return {};
  return std::exchange(found->control, {});
}

}  // namespace orvo
