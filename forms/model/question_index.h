// Finds a question or a rule by its id in constant time, however many the forms hold.
#pragma once

#include <deque>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

class QuestionIndex {
 public:
  void Rebuild(const std::deque<PageRecord>& pages);

  // The first on the page itself, else the first on any page of its formset.
  ControlRecord* FindQuestion(const PageRecord& page, EFI_QUESTION_ID id) const;

  // On the page itself.
  ControlRecord* FindRule(const PageRecord& page, uint8_t id) const;

 private:
  struct Link {
    ControlRecord* control;
    uint32_t next;
  };

  size_t BucketOf(EFI_HII_HANDLE handle, EFI_QUESTION_ID id) const;
  ControlRecord* Find(const PageRecord& page, EFI_QUESTION_ID id, bool rule) const;

  std::vector<uint32_t> buckets_;  // The first link of each chain; chains are in page order.
  std::vector<Link> links_;
};

}  // namespace orvo
