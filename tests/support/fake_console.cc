#include "tests/support/fake_console.h"

#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr char16_t kNarrowFromHere = 0xFFF0;
constexpr char16_t kWideFromHere = 0xFFF1;

}  // namespace

FakeConsole::FakeConsole()
    : protocol_{Serve<&FakeConsole::Reset>::Call,
                Serve<&FakeConsole::OutputString, Service::kOutputString>::Call,
                Serve<&FakeConsole::TestString>::Call,
                Serve<&FakeConsole::QueryMode>::Call,
                Serve<&FakeConsole::SetMode, Service::kSetTextMode>::Call,
                Serve<&FakeConsole::SetAttribute, Service::kSetAttribute>::Call,
                Serve<&FakeConsole::ClearScreen, Service::kClearScreen>::Call,
                Serve<&FakeConsole::SetCursorPosition, Service::kSetCursorPosition>::Call,
                Serve<&FakeConsole::EnableCursor>::Call,
                &mode_} {
  SetModes({{80, 25}, {0, 0}, {100, 31}});
  EFI_SYSTEM_TABLE& system = Firmware().system;
  system.ConOut = system.StdErr = &protocol_;
  system.ConsoleOutHandle = system.StandardErrorHandle = Firmware().protocols.Provide(&protocol_);
}

void FakeConsole::SetModes(std::vector<Size> modes) {
  modes_ = std::move(modes);
  mode_.MaxMode = static_cast<int32_t>(modes_.size());
  SetMode(0);
}

std::string FakeConsole::Row(size_t row) const {
  std::u16string text;
  for (size_t column = 0; column < size().columns; ++column) {
    if (const char16_t character = At(column, row).character) text += character;
  }
  text.erase(text.find_last_not_of(u' ') + 1);
  return ToUtf8(text);
}

std::string FakeConsole::Text() const {
  std::string text;
  for (size_t row = 0; row < size().rows; ++row) text += Row(row) + "\n";
  return text;
}

// As on a real console, writing the last cell scrolls the screen.
void FakeConsole::Put(char16_t character) {
  cells_[mode_.CursorRow * size().columns + mode_.CursorColumn] = {character, Blank().attribute};
  if (static_cast<size_t>(++mode_.CursorColumn) < size().columns) return;
  mode_.CursorColumn = 0;
  FeedLine();
}

void FakeConsole::FeedLine() {
  if (static_cast<size_t>(mode_.CursorRow) + 1 < size().rows) {
    ++mode_.CursorRow;
    return;
  }
  cells_.erase(cells_.begin(), cells_.begin() + static_cast<ptrdiff_t>(size().columns));
  cells_.insert(cells_.end(), size().columns, Blank());
}

EFI_STATUS FakeConsole::Reset(bool) {
  mode_.Attribute = EFI_LIGHTGRAY;
  return SetMode(0);
}

EFI_STATUS FakeConsole::OutputString(const char16_t* text) {
  transcript_ += ToUtf8(text);
  for (const char16_t character : std::u16string_view(text)) {
    if (character == u'\r') {
      mode_.CursorColumn = 0;
    } else if (character == u'\n') {
      FeedLine();
    } else if (character == u'\b') {
      mode_.CursorColumn = std::max(mode_.CursorColumn - 1, 0);
    } else if (character == kNarrowFromHere || character == kWideFromHere) {
      wide_ = character == kWideFromHere;
    } else if (shows && !shows(character)) {
      Put(u'?');
    } else {
      Put(character);
      if (wide_) Put(0);
    }
  }
  wide_ = false;
  return EFI_SUCCESS;
}

EFI_STATUS FakeConsole::TestString(const char16_t* text) {
  const auto shown = [this](char16_t character) {
    return character < u' ' || character == kNarrowFromHere || character == kWideFromHere ||
           shows(character);
  };
  return !shows || std::ranges::all_of(std::u16string_view(text), shown) ? EFI_SUCCESS
                                                                         : EFI_UNSUPPORTED;
}

EFI_STATUS FakeConsole::QueryMode(size_t mode, size_t* columns, size_t* rows) {
  if (mode >= modes_.size() || modes_[mode].columns == 0) return EFI_UNSUPPORTED;
  *columns = modes_[mode].columns;
  *rows = modes_[mode].rows;
  return EFI_SUCCESS;
}

EFI_STATUS FakeConsole::SetMode(size_t mode) {
  if (mode >= modes_.size() || modes_[mode].columns == 0) return EFI_UNSUPPORTED;
  mode_.Mode = static_cast<int32_t>(mode);
  return ClearScreen();
}

EFI_STATUS FakeConsole::SetAttribute(size_t attribute) {
  if (attribute > (Background(EFI_LIGHTGRAY) | EFI_WHITE)) return EFI_UNSUPPORTED;
  mode_.Attribute = static_cast<int32_t>(attribute);
  return EFI_SUCCESS;
}

EFI_STATUS FakeConsole::ClearScreen() {
  cells_.assign(size().columns * size().rows, Blank());
  return SetCursorPosition(0, 0);
}

EFI_STATUS FakeConsole::SetCursorPosition(size_t column, size_t row) {
  if (column >= size().columns || row >= size().rows) return EFI_UNSUPPORTED;
  mode_.CursorColumn = static_cast<int32_t>(column);
  mode_.CursorRow = static_cast<int32_t>(row);
  return EFI_SUCCESS;
}

EFI_STATUS FakeConsole::EnableCursor(bool visible) {
  mode_.CursorVisible = visible;
  return EFI_SUCCESS;
}

}  // namespace orvo::test
