// The work that the main loop does at the top of a turn, when it has been asked to.
#pragma once

#include <cstdint>

#include "toolkit/base/ref.h"

namespace orvo {

enum class GuiEvent : uint8_t { kLayout = 1, kPaint, kAnimation };

class GuiEventHandler : public Watched {
 public:
  virtual void OnEvent(GuiEvent event) = 0;

 protected:
  ~GuiEventHandler() = default;
};

}  // namespace orvo
