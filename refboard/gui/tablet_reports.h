// A tablet's reports as the states of the pointer device protocol, which has one button state at a
// time. They are queued, so that a client that is busy painting misses no press and no release.
#pragma once

#include <array>
#include <optional>

#include "platform/protocols/pointer_device.h"
#include "platform/uefi/bytes.h"

namespace orvo::refboard {

struct TabletState {
  static constexpr int kRange = 0x8000;

  int x = kRange / 2;
  int y = kRange / 2;
  PointerButtons buttons = PointerButtons::kNone;
};

class TabletReports {
 public:
  // A byte of buttons, x and y in 16 bits each, and the wheel's signed byte.
  void Add(ByteView report, uint64_t now_in_milliseconds);

  std::optional<TabletState> Take();
  void Clear() { count_ = 0; }

 private:
  struct Click {
    TabletState state;
    uint64_t time;
  };

  void Push(PointerButtons buttons);
  PointerButtons KindOfRelease(uint64_t now);

  std::array<TabletState, 64> queue_;
  size_t first_ = 0;
  size_t count_ = 0;
  bool last_is_move_ = false;  // The newest state may give way to a later one.
  TabletState latest_;
  std::optional<Click> last_click_;
};

}  // namespace orvo::refboard
