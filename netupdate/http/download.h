// Fetches a file, unpacks it and copies it to the USB drives.
#pragma once

#include <string>
#include <string_view>

#include "netupdate/http/http_client.h"

namespace orvo {

struct DownloadSteps {
  bool unzip = false;
};

// `image` is set only with `unzip`. The client owns it until its next download. Nothing of it
// reaches a drive: that waits until it has been checked.
EFI_STATUS EFIAPI Download_File(HttpClient& client, std::string_view host, std::string_view path,
                                DownloadSteps steps, ByteView& image);

// Leaves the image of the last download on the USB drives, under DownloadFileName. Only for an
// image that has passed its checks. EFI_NOT_FOUND when there is no drive at all.
EFI_STATUS CopyDownloadToUSB(const HttpClient& client);

// What the copy is called: the name of the entry that was last unpacked, or "\Download.zip".
const std::u16string& EFIAPI DownloadFileName();

}  // namespace orvo
