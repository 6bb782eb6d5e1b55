/*
 * Turns pointer reports into positions and speed samples. Begin records the starting state, Move
 * takes a sample and then places the target within its limits, and End averages the samples into
 * velocity_. Since Begin resets sample_count_, samples of an earlier drag do not count.
 */
#include "toolkit/motion/fling_tracker.h"

#include "platform/runtime/time_stamp.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

constexpr int kLeastFlingDistance = 10;
// Reports that arrive almost together would otherwise divide by zero or nearly so; 3 pixels in no
// time count as 3000 a second.
constexpr double kLeastSampleSeconds = 0.001;

}  // namespace

void CFlingTracker::Begin() {
  if (!StartListening()) return;
  start_position_ = GetTarget()->GetPosition();
  grip_ = GetTarget()->GetBounds().origin() - press_point();
  last_pointer_ = press_point();
  last_time_stamp_ = ReadTimeStampCounter();
  sample_count_ = 0;
}

void CFlingTracker::Move(Point pointer) {
  CViewNode* target = GetTarget();
  if (!IsDragging() || target == nullptr) return;
  TakeSample(pointer);
  target->SetPosition(Constrain(WantedPosition(*target, pointer), target->GetPosition()));
}

Point CFlingTracker::WantedPosition(const CViewNode& target, Point pointer) const {
  const CViewNode* parent = target.GetParent();
  if (parent == nullptr) return pointer + grip_;
  // The grip was measured from GetBounds, while SetPosition counts from the parent, so the
  // parent's origin is taken off.
  if (!thumb_drag_) return pointer + grip_ - parent->GetBounds().origin();

  // For a target 900 high in a parent 300 high, 10 pixels of the pointer make 30 of travel. The
  // product is taken in 64 bits to avoid overflow, and an empty parent counts as 1.
  const auto travel = [&](Axis axis) {
    return static_cast<int>(int64_t{(pointer - press_point()).along(axis)} *
                            target.GetSize().along(axis) /
                            std::max(parent->GetSize().along(axis), 1));
  };
  // Counting from the start of the drag keeps rounding errors from adding up over the reports.
  return start_position_ - Point{travel(Axis::kX), travel(Axis::kY)};
}

void CFlingTracker::TakeSample(Point pointer) {
  const uint64_t now = ReadTimeStampCounter();
  const auto ticks = static_cast<double>(now - std::exchange(last_time_stamp_, now));
  const double seconds =
      std::max(ticks / static_cast<double>(GetTscFrequency()), kLeastSampleSeconds);
  const Point moved = pointer - std::exchange(last_pointer_, pointer);
  // The array is a ring, so it holds the latest samples and a slow beginning drops out.
  samples_[sample_count_++ % samples_.size()] = {moved.x / seconds, moved.y / seconds};
}

void CFlingTracker::End() {
  // Decided before StopListening, which clears the state that IsDragging reads.
  const bool flung =
      IsDragging() && !thumb_drag_ && sample_count_ >= samples_.size() &&
      !IsNear(CGuiApplication::Instance().GetPointerPosition(), press_point(), kLeastFlingDistance);
  StopListening();
  velocity_ = {};
  if (!flung) return;
  Velocity sum;
  for (const Velocity& sample : samples_) sum = {sum.x + sample.x, sum.y + sample.y};
  const auto count = static_cast<double>(samples_.size());
  velocity_ = {sum.x / count, sum.y / count};
}

}  // namespace orvo
