#include "toolkit/application/deferred_call.h"

namespace orvo {

CDeferredCall::CDeferredCall(std::function<void()> run)
    : run_(std::move(run)), serial_(++CDeferredCallList::Instance().last_serial_) {}

void CDeferredCall::Post() {
  CDeferredCallList& list = CDeferredCallList::Instance();
  const auto place = list.FirstFrom(serial_);
  if (place == list.posted_.end() || place->call != this)
    list.posted_.insert(place, {serial_, this});
}

std::vector<CDeferredCallList::Posted>::iterator CDeferredCallList::FirstFrom(uint64_t serial) {
  return std::partition_point(posted_.begin(), posted_.end(),
                              [serial](const Posted& posted) { return posted.serial < serial; });
}

void CDeferredCallList::RunPending() {
  uint64_t reached = UINT64_MAX;
  while (!posted_.empty()) {
    auto next = FirstFrom(reached);
    if (next == posted_.begin()) next = posted_.end();
    --next;
    reached = next->serial;
    // A copy, for the call may destroy itself.
    const std::function<void()> run = next->call ? next->call->run_ : nullptr;
    posted_.erase(next);
    if (run) run();
  }
}

}  // namespace orvo
