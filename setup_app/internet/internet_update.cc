#include "setup_app/internet/internet_update.h"

#include "core/input/key_reader.h"
#include "core/strings/hii_strings.h"
#include "resources/settings.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/gui_variables.h"
#include "setup_app/internet/connection_page.h"
#include "setup_app/internet/download_progress.h"
#include "setup_app/internet/network_stack.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/update/flashing.h"
#include "setup_app/update/update_page.h"

namespace orvo {
namespace {

// Unless it is there and other than 1, the board takes the images that are still under test.
constexpr VariableName kTestImagesVariable{u"FTMActiveFlag", SETUP_GUI_VARIABLE_GUID};

SessionState<UpdateConnection> g_connection;

constexpr uint64_t RunningVersion() {
  uint64_t version = 0;
  for (const std::string_view half : {settings::kBiosVersionHigh, settings::kBiosVersionLow}) {
    for (const char digit : half) version = 10 * version + (digit - '0');
  }
  return version;
}

void ShowLinkState() {
  SetInternetItemText(g_connection->connected() ? Text::kInternetOnline : Text::kInternetOffline);
}

void EndInternetUpdate(UpdateResult result) {
  ShowLinkState();
  switch (result) {
    case UpdateResult::kNoLink:
    case UpdateResult::kNoServer:
      return ShowResultPanel(Text::kConnectionFailed, Text::kConnectionFailedText);
    case UpdateResult::kNoIndex:
    case UpdateResult::kNoFile:
      return ShowResultPanel(Text::kFileNotFound, u"");
    case UpdateResult::kServerLost:
      return ShowResultPanel(Text::kConnectionFailed, Text::kServerFailedText);
    case UpdateResult::kDamagedFile:
      return ShowResultPanel(Text::kFlashBoxTitle, Text::kFlashReadingFailed);
    case UpdateResult::kUnusableFile:
      return ShowResultPanel(Text::kFlashBoxTitle, Text::kFlashNotABios);
    case UpdateResult::kUpToDate:
      return ShowResultPanel(Text::kUpToDateTitle, Text::kUpToDate);
  }
}

void FetchUpdateIndex() {
  if (const auto end = g_connection->FindNewerImage(RunningVersion())) {
    return EndInternetUpdate(*end);
  }
  ShowLinkState();
  ShowLatestFilePanel(g_connection->offer().Name);
}

// Only an image that has passed its checks reaches a drive.
void KeepCopyOnUsbDrives() {
  if (g_connection->CopyImageToUsbDrives()) return;
  ResetConsoleInput();
  ShowMessageBoxIds(Text::kFlashBoxTitle, Text::kDownloadCopyFailed, BoxType::kOk);
}

UpdateConnection::Ending DownloadImage() {
  const DownloadProgressBox box(*g_connection);
  return g_connection->DownloadImage();
}

}  // namespace

void StartInternetUpdate() {
  if (!EnsureNetworkStackEnabled()) return;
  OpenConnectionPage();
  if (!g_connection->connected()) return;
  ShowWaiting(Text::kConnecting);
  FetchUpdateIndex();
}

void StartNetworkStack(const LinkChoice& link) {
  ShowWaiting(Text::kConnecting);
  const bool under_test = ReadVariable<uint8_t>(kTestImagesVariable).value_or(1) == 1;
  const auto end = g_connection->StartNetworkStack(link, ChooseUpdateServer(under_test));
  end ? EndInternetUpdate(*end) : FetchUpdateIndex();
}

void DownloadAndFlash() {
  ShowWaiting(Text::kDownloading);
  if (const auto end = DownloadImage()) return EndInternetUpdate(*end);
  BackToCurrentPage();
  OfferBiosImage(g_connection->image(), ImageSource::kDownload, KeepCopyOnUsbDrives);
}

void DropUpdateLink() { g_connection->Disconnect(); }

}  // namespace orvo
