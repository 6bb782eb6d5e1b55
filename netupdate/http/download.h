// Fetches a file, unpacks it and copies it to the USB drives.
#pragma once

#include <string>
#include <string_view>

#include "netupdate/http/http_client.h"

namespace orvo {

struct DownloadSteps {
  bool unzip = false;
  bool copy_to_usb = false;
};

// `image` is set only with `unzip`. The client owns it until its next download. A drive that
// cannot be written does not fail the download.
EFI_STATUS EFIAPI Download_File(HttpClient& client, std::string_view host, std::string_view path,
                                DownloadSteps steps, ByteView& image);

// What the copy is called: the name of the entry that was last unpacked, or "\Download.zip".
const std::u16string& EFIAPI DownloadFileName();

}  // namespace orvo
