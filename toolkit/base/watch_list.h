// A list of objects to call back, which may join, leave or die while it is being walked.
#pragma once

#include <algorithm>
#include <vector>

#include "toolkit/base/ref.h"

namespace orvo {

template <typename T>
class WatchList {
 public:
  // Nothing happens when the object is a member already.
  void Add(T& object) {
    std::erase(members_, nullptr);
    if (!Contains(object)) members_.emplace_back(&object);
  }
  void Remove(const T& object) { std::erase(members_, &object); }
  bool Contains(const T& object) const {
    return std::find(members_.begin(), members_.end(), &object) != members_.end();
  }

  // Visits, oldest first, those that were members at the start and still are at their turn.
  template <typename Visit>
  void ForEach(Visit visit) {
    const std::vector<WeakRef<T>> at_start = members_;
    for (const WeakRef<T>& member : at_start) {
      if (member && Contains(*member)) visit(*member);
    }
  }

  // The test must leave the list as it is.
  template <typename Test>
  bool Any(Test test) const {
    return std::any_of(members_.begin(), members_.end(),
                       [&test](const WeakRef<T>& member) { return member && test(*member); });
  }

 private:
  std::vector<WeakRef<T>> members_;
};

}  // namespace orvo
