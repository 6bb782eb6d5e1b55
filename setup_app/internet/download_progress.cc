#include "setup_app/internet/download_progress.h"

#include "core/strings/hii_strings.h"
#include "setup_app/dialogs/progress_box.h"

namespace orvo {
namespace {

constexpr uint64_t kPeriod = Milliseconds(100);

}  // namespace

DownloadProgressBox::DownloadProgressBox(const UpdateConnection& connection)
    : connection_(connection) {
  ShowDownloadProgress();
  // Without the timer only the bar stands still.
  CreateTimerEvent(timer_, OnDownloadProgress, this, TimerPeriodic, kPeriod);
}

DownloadProgressBox::~DownloadProgressBox() {
  timer_.Close();
  CloseProgress();
}

// The network drivers run at this level too, and wait while it paints.
void DownloadProgressBox::OnDownloadProgress(EFI_EVENT /*event*/, void* box) {
  auto& self = *static_cast<DownloadProgressBox*>(box);
  const auto [expected, received] = self.connection_.progress();
  if (expected == 0) return;
  const size_t percent = received * 100 / expected;
  if (std::exchange(self.percent_, percent) != percent) self.ShowDownloadProgress();
}

void DownloadProgressBox::ShowDownloadProgress() const {
  PaintProgress(TextOf(Text::kDownloadBoxTitle), TextOf(Text::kDownloadBoxText), percent_);
}

}  // namespace orvo
