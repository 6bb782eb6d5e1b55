// Work that is put off to the end of the turn, and then done once however often it was asked for.
//
//   CDeferredCall on_resize_{[this] { UpdateLimits(); }};
//   content.AddListener(on_resize_, ViewChange::kSize);
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/view/events.h"

namespace orvo {

// Destroying it withdraws it, also from the views that it listens to.
class CDeferredCall final : public ViewListener {
 public:
  explicit CDeferredCall(std::function<void()> run);
  CDeferredCall(const CDeferredCall&) = delete;
  CDeferredCall& operator=(const CDeferredCall&) = delete;

  void Post();
  void OnViewChanged() override { Post(); }

 private:
  friend class CDeferredCallList;

  std::function<void()> run_;
  uint64_t serial_;
};

class CDeferredCallList {
 public:
  static CDeferredCallList& Instance();

  // Goes through the posted calls from the one made last to the one made first, and again for as
  // long as they post others.
  void RunPending();

 private:
  friend class CDeferredCall;

  struct Posted {
    uint64_t serial;
    WeakRef<CDeferredCall> call;
  };

  std::vector<Posted>::iterator FirstFrom(uint64_t serial);

  std::vector<Posted> posted_;  // By serial number.
  uint64_t last_serial_ = 0;
};

}  // namespace orvo
