// The progress box of a download. The download never returns to a loop, so a timer moves the bar.
#pragma once

#include "netupdate/update_connection.h"
#include "platform/uefi/event.h"

namespace orvo {

// The box is shown for as long as this lives. It only paints: no key or click is read meanwhile.
class DownloadProgressBox {
 public:
  explicit DownloadProgressBox(const UpdateConnection& connection);
  DownloadProgressBox(const DownloadProgressBox&) = delete;
  DownloadProgressBox& operator=(const DownloadProgressBox&) = delete;
  ~DownloadProgressBox();

 private:
  static void EFIAPI OnDownloadProgress(EFI_EVENT event, void* box);

  void ShowDownloadProgress() const;

  const UpdateConnection& connection_;
  size_t percent_ = 0;
  Event timer_;
};

}  // namespace orvo
