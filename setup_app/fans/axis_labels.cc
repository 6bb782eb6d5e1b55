#include "setup_app/fans/axis_labels.h"

#include "core/strings/format.h"

namespace orvo {
namespace {

constexpr int kFullScale = 100;
constexpr Size kLabel{44, 16};

void AppendLabel(PageNode& parent, Point at, Alignment alignment, const std::u16string& text) {
  const PageDescriptor label{{},
                             {},
                             LayoutType::kStaticText,
                             {Box{at.x, at.y, kLabel.width, kLabel.height}, look::kCaption,
                              property::kTextHAlign(alignment)}};
  AppendNodes(parent, label).item.value = text;
}

}  // namespace

void AppendAxisLabels(PageNode& parent, Box plot, int step) {
  const int bottom = plot.y + plot.height;
  for (int value = 0; value <= kFullScale; value += step) {
    const int x = plot.x + plot.width * value / kFullScale;
    AppendLabel(parent, {x - kLabel.width / 2, bottom + theme::kTightGap}, Alignment::kCenter,
                FormatWideUnbounded(value != 0 ? u"%d°C" : u"%d", value));
    if (value == 0) continue;
    const int y = bottom - plot.height * value / kFullScale;
    AppendLabel(parent, {plot.x - theme::kGap - kLabel.width, y - kLabel.height / 2},
                Alignment::kEnd, FormatWideUnbounded(u"%d%%", value));
  }
}

}  // namespace orvo
