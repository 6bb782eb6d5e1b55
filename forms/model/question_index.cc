#include "forms/model/question_index.h"

#include <bit>

namespace orvo {
namespace {

constexpr uint32_t kEndOfChain = UINT32_MAX;

bool IsRule(const ControlRecord& control) { return control.type == ControlType::kRule; }

}  // namespace

void QuestionIndex::Rebuild(const std::deque<PageRecord>& pages) {
  links_.clear();
  for (const PageRecord& page : pages) {
    if (page.hii_handle == nullptr) continue;
    for (ControlRecord* control : page.controls) {
      if (IsRule(*control) || (IsQuestion(control->question) && control->question_id != 0)) {
        links_.push_back({control, kEndOfChain});
      }
    }
  }
  buckets_.assign(std::bit_ceil(links_.size()), kEndOfChain);
  for (auto i = static_cast<uint32_t>(links_.size()); i-- > 0;) {
    const ControlRecord& control = *links_[i].control;
    links_[i].next = std::exchange(buckets_[BucketOf(control.hii_handle, control.question_id)], i);
  }
}

ControlRecord* QuestionIndex::FindQuestion(const PageRecord& page, EFI_QUESTION_ID id) const {
  return Find(page, id, false);
}

ControlRecord* QuestionIndex::FindRule(const PageRecord& page, uint8_t id) const {
  ControlRecord* rule = Find(page, id, true);
  return rule != nullptr && rule->page == page.number ? rule : nullptr;
}

// Ids mostly count up, so they spread by themselves; the handle only shifts them.
size_t QuestionIndex::BucketOf(EFI_HII_HANDLE handle, EFI_QUESTION_ID id) const {
  constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  const uint64_t shift = reinterpret_cast<uintptr_t>(handle) * kGoldenRatio >> 32;
  return (shift + id) & (buckets_.size() - 1);
}

ControlRecord* QuestionIndex::Find(const PageRecord& page, EFI_QUESTION_ID id, bool rule) const {
  if (buckets_.empty() || page.hii_handle == nullptr) return nullptr;
  ControlRecord* first = nullptr;
  for (uint32_t i = buckets_[BucketOf(page.hii_handle, id)]; i != kEndOfChain; i = links_[i].next) {
    ControlRecord* control = links_[i].control;
    if (control->hii_handle != page.hii_handle || control->question_id != id ||
        IsRule(*control) != rule) {
      continue;
    }
    if (control->page == page.number) return control;
    if (first == nullptr) first = control;
  }
  return first;
}

}  // namespace orvo
