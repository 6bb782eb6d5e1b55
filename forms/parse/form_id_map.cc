#include "forms/parse/form_id_map.h"

#include <algorithm>

#include "forms/model/opcodes.h"

namespace orvo {

FormIdMap FormIdMap::BuildFormIdMap(std::span<const NumberedForm> forms, const EFI_GUID& formset) {
  FormIdMap map;
  for (const NumberedForm& form : forms) {
    map.by_id_.push_back(map.entries_.size());
    map.entries_.push_back({FormIdOf(form.opcode), form.page});
  }
  std::sort(map.by_id_.begin(), map.by_id_.end(), [&map](size_t a, size_t b) {
    return std::pair(map.entries_[a].id, a) < std::pair(map.entries_[b].id, b);
  });
  map.BreakCycles(map.FollowLinks(forms, formset));
  return map;
}

PageNumber FormIdMap::PageNumberForFormId(EFI_FORM_ID id) const {
  const std::optional<size_t> index = Find(id);
  return index ? entries_[*index].page : kMainPage;
}

PageNumber FormIdMap::ParentOf(size_t index) const {
  return index != 0 ? entries_[entries_[index].parent].page : kMainPage;
}

std::optional<size_t> FormIdMap::Find(EFI_FORM_ID id) const {
  const auto found = std::partition_point(by_id_.begin(), by_id_.end(),
                                          [&](size_t index) { return entries_[index].id < id; });
  if (found == by_id_.end() || entries_[*found].id != id) return std::nullopt;
  return *found;
}

// Sets the parents, and lists the forms as they are mentioned.
std::vector<size_t> FormIdMap::FollowLinks(std::span<const NumberedForm> forms,
                                           const EFI_GUID& formset) {
  std::vector<size_t> mentions;
  for (size_t from = 0; from < forms.size(); ++from) {
    mentions.push_back(from);
    for (const IfrOpcode opcode : forms[from].opcode.Scope()) {
      if (opcode.code() != EFI_IFR_REF_OP) continue;
      const auto ref = opcode.As<EFI_IFR_REF4>();
      const EFI_GUID target_formset = ref.FormSetId;
      if (ref.FormId == 0 || (target_formset != EFI_GUID{} && target_formset != formset)) continue;
      const size_t to = Find(ref.FormId).value_or(0);
      if (to == 0 || to == from) continue;
      entries_[to].parent = from;
      mentions.push_back(to);
    }
  }
  return mentions;
}

// A form whose ancestors go round in a circle becomes a child of the first form.
void FormIdMap::BreakCycles(std::span<const size_t> order) {
  constexpr size_t kRooted = SIZE_MAX;
  std::vector<size_t> mark(entries_.size());  // kRooted, or the last walk that came by.
  size_t walk = 0;
  for (const size_t start : order) {
    ++walk;
    size_t at = start;
    for (; at != 0 && mark[at] != kRooted && mark[at] != walk; at = entries_[at].parent) {
      mark[at] = walk;
    }
    if (mark[at] == walk) entries_[start].parent = 0;
    for (at = start; at != 0 && mark[at] != kRooted; at = entries_[at].parent) mark[at] = kRooted;
  }
}

}  // namespace orvo
