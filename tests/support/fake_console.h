// The text console: a grid of cells that a test can read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/uefi/console.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeConsole : public FakePart<FakeConsole> {
 public:
  struct Size {
    size_t columns;
    size_t rows;
  };

  struct Cell {
    char16_t character = u' ';  // 0 in the right half of a wide character.
    uint8_t attribute = EFI_LIGHTGRAY;
  };

  FakeConsole();

  // Changes to mode 0 of these; a size of 0 is a mode that is missing. At first they are the
  // virtual machine's: 80 x 25, a missing one, and 100 x 31.
  void SetModes(std::vector<Size> modes);

  const SIMPLE_TEXT_OUTPUT_MODE& mode() const { return mode_; }
  Size size() const { return modes_[mode_.Mode]; }
  Cell At(size_t column, size_t row) const { return cells_.at(row * size().columns + column); }

  // In UTF-8 and without the blanks at the ends of rows. Each row of Text() ends with a line feed.
  std::string Row(size_t row) const;
  std::string Text() const;
  bool Shows(std::string_view text) const { return Text().find(text) != std::string::npos; }

  // A terminal that shows only the characters that `shows` accepts, and '?' for every other, and
  // says so when asked to test a string; null for one that shows all.
  std::function<bool(char16_t)> shows;

  // All that was ever written, in UTF-8.
  const std::string& transcript() const { return transcript_; }
  void ClearTranscript() { transcript_.clear(); }

 private:
  Cell Blank() const { return {u' ', static_cast<uint8_t>(mode_.Attribute)}; }
  void Put(char16_t character);
  void FeedLine();

  EFI_STATUS Reset(bool extended);
  EFI_STATUS OutputString(const char16_t* text);
  EFI_STATUS TestString(const char16_t* text);
  EFI_STATUS QueryMode(size_t mode, size_t* columns, size_t* rows);
  EFI_STATUS SetMode(size_t mode);
  EFI_STATUS SetAttribute(size_t attribute);
  EFI_STATUS ClearScreen();
  EFI_STATUS SetCursorPosition(size_t column, size_t row);
  EFI_STATUS EnableCursor(bool visible);

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL protocol_;
  SIMPLE_TEXT_OUTPUT_MODE mode_ = {.Attribute = EFI_LIGHTGRAY};
  std::vector<Size> modes_;
  std::vector<Cell> cells_;
  std::string transcript_;
  bool wide_ = false;
};

}  // namespace orvo::test
