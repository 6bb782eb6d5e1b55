#include "toolkit/base/ref.h"

namespace orvo {

void RefCounted::Release() {
  if (--references_ > 0) return;
  // A reference taken and dropped by a destructor must not delete the object a second time.
  references_ = 1;
  delete this;
}

void Watched::ForgetWatchers() {
  while (watchers_ != nullptr) watchers_->Aim(nullptr);
}

void WeakLink::Aim(Watched* target) {
  if (target == target_) return;
  if (target_ != nullptr) {
    (previous_ != nullptr ? previous_->next_ : target_->watchers_) = next_;
    if (next_ != nullptr) next_->previous_ = previous_;
  }
  target_ = target;
  previous_ = nullptr;
  next_ = target != nullptr ? std::exchange(target->watchers_, this) : nullptr;
  if (next_ != nullptr) next_->previous_ = this;
}

}  // namespace orvo
