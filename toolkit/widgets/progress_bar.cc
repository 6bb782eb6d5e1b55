#include "toolkit/widgets/progress_bar.h"

#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr int kWhole = 100;
// The track shows this much around the filled part.
constexpr int kRim = 1;

int PercentOf(ProgressValue progress) {
  const uint64_t maximum = progress.maximum != 0 ? progress.maximum : kWhole;
  if (progress.done >= maximum) return kWhole;
  const bool fits = progress.done <= UINT64_MAX / kWhole;
  return static_cast<int>(fits ? progress.done * kWhole / maximum
                               : progress.done / (maximum / kWhole));
}

}  // namespace

CProgressBar::CProgressBar(CViewNode& parent)
    : CControl(parent), fill_(CViewNode::Create(GetLabelView())) {
  GetView().SetBackgroundColor(theme::kProgressTrack);
  fill_.SetPosition({kRim, kRim});
  fill_.SetBackgroundColor(fill_color_);
}

PropertyList CProgressBar::GetDefaultLook() const { return look::kProgressBar; }

void CProgressBar::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  list.Read(property::kLineColor, fill_color_);
  UpdateStateColours();
}

void CProgressBar::SetDisplayValue(DisplayValue value) {
  if (const std::optional<ProgressValue> progress = value.progress()) {
    percent_ = PercentOf(*progress);
  } else if (const std::optional<uint64_t> number = value.number()) {
    percent_ = PercentOf({*number});
  }
  CControl::SetDisplayValue(std::move(value));
  Arrange();
}

void CProgressBar::SetState(ControlState state) {
  CControl::SetState(state);
  UpdateStateColours();
}

void CProgressBar::UpdateStateColours() {
  const Color disabled = style().background.disabled;
  const bool dimmed = GetState() == ControlState::kDisabled && disabled != kNoColor;
  fill_.SetBackgroundColor(dimmed ? disabled : fill_color_);
}

void CProgressBar::Arrange() {
  FitLabelWidth();
  FitLabelHeight();
  const Rect track = Rect::Of({}, GetLabelView().GetSize()).Grown(-kRim);
  fill_.SetSize(track.empty() ? Size() : Size{track.width() * percent_ / kWhole, track.height()});
}

}  // namespace orvo
