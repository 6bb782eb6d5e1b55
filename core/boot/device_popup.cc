#include "core/boot/device_popup.h"

#include "core/boot/boot_menu.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/logo/graphics_screen.h"
#include "core/strings/hii_strings.h"
#include "core/text_screen/text_drawing.h"
#include "core/text_screen/text_screen.h"
#include "platform/uefi/console.h"

namespace orvo {
namespace {

constexpr TextArea kTitleFrame{17, 7, 35, 3};
constexpr size_t kRightEdge = kTitleFrame.column + kTitleFrame.width - 1;
constexpr size_t kTitleColumn = 30;
constexpr size_t kJointRow = 9;
constexpr size_t kNameColumn = 20;
constexpr size_t kFirstRow = 10;
constexpr size_t kMostRows = 8;
constexpr size_t kLongestName = 28;

std::u16string Shortened(const std::u16string& name) {
  constexpr std::u16string_view kEllipsis = u"...";
  if (name.size() <= kLongestName) return name;
  return name.substr(0, kLongestName - kEllipsis.size()).append(kEllipsis);
}

class DeviceList {
 public:
  std::optional<size_t> selection() const {
    return entries_.empty() ? std::nullopt : std::optional(entries_[current_].index);
  }

  void Up() {
    if (current_ > 0) top_ = std::min(top_, --current_);
  }

  void Down() {
    if (current_ + 1 < entries_.size() && ++current_ == top_ + kMostRows) ++top_;
  }

  void Draw() const {
    const size_t rows = std::min(entries_.size(), kMostRows);
    InitTextScreenBuffer();
    DrawFrame(kTitleFrame);
    WriteTextAt(kTitleColumn, kTitleFrame.row + 1, TextOf(Text::kBbsMenuTitle), EFI_WHITE);
    DrawFrame({kTitleFrame.column, kJointRow, kTitleFrame.width, rows + 2});
    WriteTextAt(kTitleFrame.column, kJointRow, u"├", kKeepAttribute);
    WriteTextAt(kRightEdge, kJointRow, u"┤", kKeepAttribute);
    for (size_t row = 0; row < rows; ++row) {
      WriteTextAt(kNameColumn, kFirstRow + row, Shortened(entries_[top_ + row].name),
                  top_ + row == current_ ? EFI_WHITE : EFI_LIGHTGRAY);
    }
    if (top_ > 0) WriteTextAt(kRightEdge - 1, kFirstRow, u"▲", EFI_WHITE);
    if (top_ + rows < entries_.size()) {
      WriteTextAt(kRightEdge - 1, kFirstRow + rows - 1, u"▼", EFI_WHITE);
    }
    FlushTextRows(kTitleFrame.row, kFirstRow + rows);
    System().ConOut->SetCursorPosition(System().ConOut, kNameColumn, kFirstRow + current_ - top_);
  }

 private:
  std::vector<BootMenuEntry> entries_ = BootMenuEntries();
  size_t top_ = 0;
  size_t current_ = 0;
};

// Keys that were pressed before the call do not count.
std::optional<EFI_INPUT_KEY> NextKey() {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = System().ConIn;
  if (input == nullptr) return std::nullopt;
  EFI_INPUT_KEY key{};
  while (!Failed(input->ReadKeyStroke(input, &key))) {
  }
  size_t index = 0;
  do {
    if (Failed(Boot().WaitForEvent(1, &input->WaitForKey, &index))) return std::nullopt;
  } while (Failed(input->ReadKeyStroke(input, &key)));
  return key;
}

std::optional<size_t> RunList() {
  for (DeviceList list;;) {
    list.Draw();
    const std::optional<EFI_INPUT_KEY> key = NextKey();
    if (!key || key->ScanCode == SCAN_ESC) return std::nullopt;
    if (key->UnicodeChar == u'\r') return list.selection();
    if (key->ScanCode == SCAN_UP) list.Up();
    if (key->ScanCode == SCAN_DOWN) list.Down();
  }
}

}  // namespace

void BootDevicePopup() {
  if (System().ConOut == nullptr) return;
  ResetTextConsole();
  BlankScreen();
  ClearTextScreen();
  Engine().BootMenuSelection = RunList();
  if (!Engine().BootMenuSelection) CallHook(HOOK_PROCEED_TO_BOOT);
}

}  // namespace orvo
