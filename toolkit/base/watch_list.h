// A list of objects to call back, which may join, leave or die while it is being walked.
#pragma once

#include <algorithm>
#include <vector>

#include "toolkit/base/ref.h"

namespace orvo {

// Every key, pointer report and tick walks such lists, so a walk allocates nothing: one that leaves
// during a walk is only marked, and the list is tidied once the outermost walk is over.
template <typename T>
class WatchList {
 public:
  // Nothing happens when the object is a member already.
  void Add(T& object) {
    Tidy();
    if (!Contains(object)) members_.push_back({&object});
  }
  void Remove(const T& object) {
    for (Member& member : members_) {
      if (member.object == &object) member.left = true;
    }
    Tidy();
  }
  bool Contains(const T& object) const {
    return std::any_of(members_.begin(), members_.end(), [&object](const Member& member) {
      return !member.left && member.object == &object;
    });
  }

  // Visits, oldest first, those that were members at the start and still are at their turn.
  template <typename Visit>
  void ForEach(Visit visit) {
    ++walks_;
    for (size_t index = 0, count = members_.size(); index < count; ++index) {
      // One that left and came back is a member at its old place, as it was at the start.
      const Member& member = members_[index];
      T* object = member.object.get();
      if (object != nullptr && (!member.left || Contains(*object))) visit(*object);
    }
    --walks_;
    Tidy();
  }

  // The test must leave the list as it is.
  template <typename Test>
  bool Any(Test test) const {
    return std::any_of(members_.begin(), members_.end(), [&test](const Member& member) {
      return !member.left && member.object && test(*member.object);
    });
  }

 private:
  struct Member {
    WeakRef<T> object;
    bool left = false;
  };

  // Within a walk the places must stay where they are.
  void Tidy() {
    if (walks_ != 0) return;
    std::erase_if(members_, [](const Member& member) { return member.left || !member.object; });
  }

  std::vector<Member> members_;
  int walks_ = 0;
};

}  // namespace orvo
