// How a layer calls one that stands above it, which it may not include.
//
// The lower layer declares a small class whose virtual members do what is right when the upper
// layer is absent; the upper layer derives from it and is connected when the image starts.
#pragma once

#include "platform/runtime/module_state.h"

namespace orvo {

template <typename Interface>
class Seam {
 public:
  static Interface& Get() { return *state_->connected; }

  // The implementation must outlive its use.
  static void Connect(Interface& implementation) { state_->connected = &implementation; }

  // For an implementation that is there only for a while.
  class Connection {
   public:
    explicit Connection(Interface& implementation) : before_(Get()) { Connect(implementation); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Connect(before_); }

   private:
    Interface& before_;
  };

 private:
  struct State {
    Interface absent;
    Interface* connected = &absent;
  };

  static inline ModuleState<State> state_;
};

}  // namespace orvo
