// The pointer device protocol. Each of its updates gives the next report.
#pragma once

#include <deque>

#include "platform/protocols/pointer_device.h"
#include "toolkit/base/geometry.h"

namespace orvo::test {

class FakePointer {
 public:
  FakePointer();

  void Report(Point position, PointerButtons buttons) { queue_.push_back({position, buttons}); }

  PointerDeviceProtocol& protocol() { return protocol_; }
  size_t unread() const { return queue_.size(); }

 private:
  struct State {
    Point position;
    PointerButtons buttons = PointerButtons::kNone;
  };

  static FakePointer& Of(PointerDeviceProtocol* protocol);

  PointerDeviceProtocol protocol_ = {};  // First, so that it leads back to its owner.
  State current_;
  std::deque<State> queue_;
};

}  // namespace orvo::test
