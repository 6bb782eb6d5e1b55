#include "netupdate/http/download.h"

#include "netupdate/failure_log.h"
#include "netupdate/files/unzip.h"
#include "netupdate/files/usb_copy.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct LastDownload {
  std::u16string file_name = kDefaultDownloadFileName;
};

ModuleState<LastDownload> g_last;

EFI_STATUS Unpack(HttpClient& client) {
  UnzippedRom rom;
  const EFI_STATUS status = UnzipRom(client.archive.view(), kMaxDownloadSize, rom);
  if (Failed(status)) return LogFailure(status, "File Unzip fail, Status = %r\n");
  client.image = std::move(rom.image);
  g_last->file_name = std::move(rom.outFileName);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS EFIAPI Download_File(HttpClient& client, std::string_view host, std::string_view path,
                                DownloadSteps steps, ByteView& image) {
  DebugPrint("Download_File\n");
  client.image = {};
  EFI_STATUS status = FetchFile(client, host, path, client.archive);
  if (Failed(status)) return LogFailure(status, "HTTP_RecieveFile Fail\n");
  DebugPrint("HTTPptr->zipRomSize = %d\n", client.archive.size());

  if (steps.unzip) {
    status = Unpack(client);
    if (Failed(status)) return status;
    image = client.image.view();
  }
  return EFI_SUCCESS;
}

EFI_STATUS CopyDownloadToUSB(const HttpClient& client) {
  return CopyFileToUSB(DownloadFileName(), client.image.view());
}

const std::u16string& EFIAPI DownloadFileName() { return g_last->file_name; }

}  // namespace orvo
