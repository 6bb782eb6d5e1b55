#include "setup_app/update/flashing.h"

#include "board/services/update_capsule.h"
#include "core/hardware.h"
#include "core/input/key_reader.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "platform/protocols/console_control.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/console.h"
#include "platform/uefi/event.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/protocol.h"
#include "resources/settings.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/screenshot/screenshot.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/update/update_page.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

constexpr size_t kSettlingMicroseconds = 500'000;
constexpr uint64_t kTimeUntilReset = Seconds(5);

constexpr uint8_t kResetFailedCode = 0x55;

constexpr uint64_t kWholeBar = 100;

struct Progress {
  const uint32_t* remaining = nullptr;  // Null outside a flash.
  uint32_t start = 0;
  uint32_t percent = 0;
};

ModuleState<Progress> g_progress;

// No loop runs from the first check to the last sector, so no key or click can come between.
void Paint() { CGuiApplication::Instance().PaintNow(); }

// What was typed during a long wait is no answer to the box that follows it.
void DropTypedKeys() { ResetConsoleInput(); }

void LockConsole(bool verify_keyboard) {
  if (auto* console = LocateProtocol<ConsoleControlProtocol>()) {
    console->LockStdIn(console, settings::FlashConsoleLockPassword);
  }
  if (auto* input = System().ConIn) input->Reset(input, verify_keyboard);
}

void EFIAPI OnFlashProgress() {
  Progress& progress = *g_progress;
  if (progress.remaining == nullptr || progress.start == 0) return;
  const uint32_t done = progress.start - *progress.remaining;
  if (done > progress.start) return;
  const auto percent = static_cast<uint32_t>(done * kWholeBar / progress.start);
  if (std::exchange(progress.percent, percent) == percent) return;
  SetFlashProgress(percent);
  Paint();
}

void ShowFlashProcessing() {
  SetFlashProgressMode(FlashProgressMode::kShown);
  Paint();
}

// The part may be half written, and the driver's own words may be anything, or none: the box says
// first that the BIOS was not updated, and last that the board cannot start from what it holds.
std::u16string FailureText(std::string_view driver_reason) {
  std::u16string text = TextOf(Text::kFlashDriverMissing);
  if (!driver_reason.empty()) text += u'\n' + AsciiToUnicodeString(driver_reason);
  return text + u'\n' + TextOf(Text::kFlashLeftIncomplete);
}

// For an image that has been admitted.
EFI_STATUS FlashBiosImage(ByteView file, std::u16string& reason) {
  FlashProtocol* const flash = LocateFlashProtocol();
  if (flash == nullptr) {
    reason = TextOf(Text::kFlashDriverMissing);
    return EFI_NOT_FOUND;
  }
  LockConsole(/*verify_keyboard=*/false);
  ShowFlashProcessing();

  *g_progress = {flash->info->remaining_work, *flash->info->remaining_work};
  *flash->info->options = kFlashOptions;
  const uint32_t result = flash->Flash(file.data(), OnFlashProgress, kFlashArgument);
  *g_progress = {};
  if (result != 0) {
    reason = FailureText(BiosInfo(*flash->info).failure);
    return EFI_UNSUPPORTED;
  }
  Boot().Stall(kSettlingMicroseconds);
  return EFI_SUCCESS;
}

void EFIAPI OnResetTimer(EFI_EVENT /*event*/, void* /*context*/) { ResetSystemCold(); }

[[noreturn]] void EndWithSuccess() {
  StopScreenshots();
  Event timer;
  CreateTimerEvent(timer, OnResetTimer, nullptr, TimerRelative, kTimeUntilReset, TPL_NOTIFY);
  LockConsole(/*verify_keyboard=*/true);
  ShowMessageBox({}, TextOf(Text::kFlashSucceeded), BoxType::kOk);
  ResetSystemCold();
}

void ReportFailure(std::u16string_view title, std::u16string_view message) {
  DropTypedKeys();
  ShowMessageBox(title, message, BoxType::kOk);
  SetFlashProgressMode(FlashProgressMode::kHidden);
}

bool ConfirmUpdate(const BiosInfo& info, ImageSource source) {
  std::u16string text =
      FormatWideUnbounded(TextOf(Text::kFlashImageFacts), info.model, info.version, info.date);
  if (source == ImageSource::kDownload) text = TextOf(Text::kDownloadSucceeded) + u'\n' + text;
  DropTypedKeys();
  return ShowMessageBoxIdText(Text::kFlashQuestion, text, BoxType::kYesNo);
}

}  // namespace

void OfferBiosImage(ByteView file, ImageSource source, const std::function<void()>& admitted) {
  ShowCurrentPage();
  ShowNewBiosInfo(nullptr);
  Paint();

  CarriedDriver driver;
  const ImageVerdict verdict = AdmitBiosImage(file, driver);
  if (verdict != ImageVerdict::kAccepted) {
    const bool is_bios = verdict == ImageVerdict::kNotProper;
    return ReportFailure(TextOf(Text::kFlashBoxTitle),
                         TextOf(is_bios ? Text::kFlashNotProper : Text::kFlashNotABios));
  }
  if (admitted) admitted();
  const BiosInfo info(*LocateFlashProtocol()->info);
  ShowNewBiosInfo(&info);
  if (!ConfirmUpdate(info, source)) return;

  if (source == ImageSource::kDrive) ShowStandardFileName(info);
  std::u16string reason;
  if (!Failed(FlashBiosImage(file, reason))) EndWithSuccess();
  driver.Stop();
  ReportFailure(TextOf(Text::kFlashFailedTitle), reason);
}

void AutoFlashFromCapsule() {
  if (GetBootMode() != BOOT_ON_FLASH_UPDATE) return;
  Paint();
  const ByteView file = FindUpdateCapsule();
  CarriedDriver driver;
  std::u16string reason;
  const bool admitted = !file.empty() && AdmitBiosImage(file, driver) == ImageVerdict::kAccepted;
  if (admitted && !Failed(FlashBiosImage(file, reason))) EndWithSuccess();
  driver.Stop();
  std::u16string text = TextOf(Text::kCapsuleFailed);
  // A flash that has begun may have left the part half written.
  if (admitted) text += u'\n' + TextOf(Text::kFlashLeftIncomplete);
  ReportFailure({}, text);
}

void ResetSystemCold() {
  Runtime().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  for (;;) WritePort(kPostCodePort, kResetFailedCode);
}

}  // namespace orvo
