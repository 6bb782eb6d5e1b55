#include "setup_app/screenshot/screenshot.h"

#include "core/image/bmp_format.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "platform/uefi/event.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/drives/drive_files.h"
#include "setup_app/tree/item_values.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/render/screen_buffer.h"

namespace orvo {
namespace {

// Its own list, for the page underneath may be browsing another.
SessionState<DriveList> g_drives;

SessionState<bool> g_stopped;

struct [[gnu::packed]] BmpHeaders {
  bmp::FileHeader file;
  bmp::InfoHeader info;
};

// The whole file. Empty when there is no room for it.
Buffer CopyScreenAsBmp() {
  const ByteView pixels = ElementBytes(CRedrawManager::Instance().GetBackBuffer());
  const Size screen = CScreenBuffer::Instance().size();
  Buffer file = Buffer::Allocate(sizeof(BmpHeaders) + pixels.size());
  if (!file) return file;

  const BmpHeaders headers{{.signature = bmp::kSignature,
                            .file_size = static_cast<uint32_t>(file.size()),
                            .pixel_offset = sizeof(BmpHeaders)},
                           {.size = sizeof(bmp::InfoHeader),
                            .width = static_cast<uint32_t>(screen.width),
                            .height = static_cast<uint32_t>(screen.height),
                            .planes = 1,
                            .depth = 8 * sizeof(uint32_t),
                            .compression = bmp::kUncompressed,
                            .image_size = static_cast<uint32_t>(pixels.size())}};
  CopyBytes(file.bytes(), BytesOf(headers));
  const size_t row_size = screen.width * sizeof(uint32_t);
  for (size_t row = 0; row < pixels.size(); row += row_size) {
    CopyBytes(file.bytes().last(row + row_size), pixels.subspan(row, row_size));
  }
  return file;
}

ValueDescription DescribeUsbDrives() {
  std::vector<std::u16string> labels;
  for (const auto& volume : g_drives->usb_volumes) labels.push_back(volume.sized_label);
  return ListOf(labels);
}

void OnDriveChosen(PageNode& /*list*/, const DisplayValue& row) { EndModalDialog(row.number()); }
void CloseDrivePicker() { CancelModalDialog(); }
void OnDrivePickerEsc() { CloseDrivePicker(); }

constexpr PageDescriptor kDrivePicker[] = {
    DialogList({}, {.describe = DescribeUsbDrives, .on_activate = OnDriveChosen}),
    DialogButton(Text::kCancel, CloseDrivePicker),
};

Ref<PageNode> BuildDrivePicker() {
  Ref<PageNode> picker = BuildDialog(kDrivePicker, TextOf(Text::kSelectUsbDrive));
  picker->item.on_escape = OnDrivePickerEsc;
  return picker;
}

std::u16string PathForNow(std::u16string_view directory) {
  constexpr int kCentury = 100;
  EFI_TIME now = {};
  Runtime().GetTime(&now, nullptr);
  return FormatWideUnbounded(u"%s%02d%02d%02d%02d%02d%02d.BMP", directory, now.Year % kCentury,
                             now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

SaveResult WriteScreenshotBmp(std::u16string_view path, const Buffer& bmp) {
  return bmp ? SaveDriveFile(*g_drives, path, bmp.view()) : SaveResult::kNotWritten;
}

void ShowFailure(Text reason) { ShowMessageBoxIds(Text::kScreenshotFailed, reason, BoxType::kOk); }

void SaveScreenshot(const DriveList::UsbVolume& drive, const Buffer& bmp) {
  const std::u16string path = PathForNow(drive.short_label);
  switch (WriteScreenshotBmp(path, bmp)) {
    case SaveResult::kSaved:
      ShowMessageBoxIdText(Text::kScreenshotSaved,
                           FormatWideUnbounded(TextOf(Text::kScreenshotSavedIn), path),
                           BoxType::kOk);
      break;
    case SaveResult::kNotCreated:
      return ShowFailure(Text::kDriveNotSupported);
    case SaveResult::kNotWritten:
      return ShowFailure(Text::kDriveFull);
  }
}

void TakeScreenshot() {
  DriveList& drives = *g_drives;
  OpenDriveList(drives);
  if (drives.usb_volumes.empty()) return ShowFailure(Text::kScreenshotNeedsDrive);
  const Buffer bmp = CopyScreenAsBmp();
  const std::optional<size_t> row = RunModalDialog(BuildDrivePicker());
  if (row && *row < drives.usb_volumes.size()) SaveScreenshot(drives.usb_volumes[*row], bmp);
}

}  // namespace

void OnF12Key() {
  SessionRecord& session = Session();
  // A progress box may be turning the loop from a timer's notify function.
  if (*g_stopped || session.taking_screenshot || CurrentTpl() != TPL_APPLICATION) return;
  session.taking_screenshot = true;
  const WeakRef<PageNode> page = session.last_shown_page;
  const WeakRef<PageNode> item = FocusedNode();
  TakeScreenshot();
  CloseDriveList(*g_drives);
  if (page) ShowPageNode(*page, item.get());
  session.taking_screenshot = false;
}

void StopScreenshots() { *g_stopped = true; }

}  // namespace orvo
