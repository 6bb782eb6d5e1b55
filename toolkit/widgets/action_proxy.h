// Carries the choice of a row to whoever handles it.
#pragma once

#include <cstdint>
#include <functional>

namespace orvo {

class CActionProxy {
 public:
  using Handler = std::function<void(uint32_t index)>;

  CActionProxy() = default;
  explicit CActionProxy(Handler handler) : handler_(std::move(handler)) {}

  // The handler may destroy the row, and this proxy with it.
  void Forward(uint32_t index) const {
    if (const Handler handler = handler_) handler(index);
  }

 private:
  Handler handler_;
};

}  // namespace orvo
