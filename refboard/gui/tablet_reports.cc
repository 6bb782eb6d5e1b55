/*
 * Turns reports into queued states of one button each. Add compares a report with `latest_` and
 * pushes what the change calls for, with the buttons still held last; Take hands the states out
 * oldest first.
 */
#include "refboard/gui/tablet_reports.h"

#include <cstdlib>
#include <utility>

#include "platform/uefi/byte_reader.h"

namespace orvo::refboard {
namespace {

constexpr uint8_t kLeftButton = 0x01;
constexpr uint8_t kRightButton = 0x02;
constexpr uint64_t kDoubleClickMilliseconds = 400;
constexpr int kDoubleClickDistance = TabletState::kRange / 200;

PointerButtons HeldButtons(uint8_t bits) {
  // With both buttons down (0x03) the left one wins.
  if (bits & kLeftButton) return PointerButtons::kPrimary;
  return bits & kRightButton ? PointerButtons::kSecondary : PointerButtons::kNone;
}

}  // namespace

void TabletReports::Add(ByteView report, uint64_t now_in_milliseconds) {
  ByteReader in(report);
  const PointerButtons held = HeldButtons(in.U8());
  const int x = std::min<int>(in.U16(), TabletState::kRange - 1);
  const int y = std::min<int>(in.U16(), TabletState::kRange - 1);
  const auto wheel = static_cast<int8_t>(in.U8());
  // A report that is too short is dropped here, before any state changes.
  if (!in.ok()) return;

  const TabletState before = std::exchange(latest_, {x, y, held});
  const bool only_moved = held == before.buttons && wheel == 0;
  if (only_moved && x == before.x && y == before.y) return;
  // A run of moves keeps just its newest position. The count is checked because the queue may have
  // been emptied since.
  if (only_moved && last_is_move_ && count_ > 0) --count_;

  if (before.buttons == PointerButtons::kPrimary && held == PointerButtons::kNone) {
    Push(KindOfRelease(now_in_milliseconds));
  }
  // A client takes only a change of state for a notch, so the buttons come between any two.
  for (int notch = 0; notch < std::abs(wheel); ++notch) {
    // Two notches up with no button held give up, none, up, none.
    if (notch > 0) Push(held);
    Push(wheel > 0 ? PointerButtons::kWheelUp : PointerButtons::kWheelDown);
  }
  Push(held);
  last_is_move_ = only_moved;
}

PointerButtons TabletReports::KindOfRelease(uint64_t now) {
  const std::optional<Click> first = std::exchange(last_click_, Click{latest_, now});
  if (!first || now - first->time > kDoubleClickMilliseconds ||
      std::abs(first->state.x - latest_.x) > kDoubleClickDistance ||
      std::abs(first->state.y - latest_.y) > kDoubleClickDistance) {
    return PointerButtons::kClick;
  }
  // Forgetting the pair makes a third quick click a single one: releases at 0, 300 and 600 ms give
  // click, double click, click.
  last_click_.reset();
  return PointerButtons::kDoubleClick;
}

void TabletReports::Push(PointerButtons buttons) {
  // With nobody reading, the oldest states are worth least.
  if (count_ == queue_.size()) Take();
  queue_[(first_ + count_++) % queue_.size()] = {latest_.x, latest_.y, buttons};
}

std::optional<TabletState> TabletReports::Take() {
  if (count_ == 0) return std::nullopt;
  --count_;
  return queue_[std::exchange(first_, (first_ + 1) % queue_.size())];
}

}  // namespace orvo::refboard
