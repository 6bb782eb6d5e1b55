// The fixture of the dialog tests: a blank 100 x 31 text screen, and ways to find things on it.
#pragma once

#include "core/engine/engine_state.h"
#include "core/strings/hii_strings.h"
#include "core/text_screen/text_drawing.h"
#include "tests/support/engine_test.h"

namespace orvo::test {

inline constexpr KeyData kEnter = Key(u'\r');
inline constexpr KeyData kEscape = Key(SCAN_ESC);
inline constexpr KeyData kUp = Key(SCAN_UP);
inline constexpr KeyData kDown = Key(SCAN_DOWN);
inline constexpr KeyData kLeft = Key(SCAN_LEFT);
inline constexpr KeyData kRight = Key(SCAN_RIGHT);

class DialogTest : public EngineTest {
 protected:
  using Steps = std::vector<FakeKeyboard::Step>;

  void SetUp() override {
    EngineTest::SetUp();
    Engine().PostKeyTimer.Close();
    Engine().PostState = PostState::kOptionsEnumerated;
    SetScreenGeometry(kLargestTextGeometry);
    ResetTextConsole();
    ClearTextScreen();
  }

  void TearDown() override {
    EXPECT_EQ(firmware.keyboard.unread(), 0) << "a dialog ended early";
    EngineTest::TearDown();
  }

  void Script(const Steps& steps) { firmware.keyboard.WhenWaiting(steps); }

  FakeKeyboard::Step Sees(const std::string& text) {
    return [this, text] { EXPECT_THAT(firmware.console.Text(), testing::HasSubstr(text)); };
  }

  FakeKeyboard::Step SeesHighlighted(const std::string& text) {
    return [this, text] { EXPECT_EQ(Highlighted(), text); };
  }

  std::string Highlighted() const {
    std::u16string text;
    for (size_t row = 0; row < firmware.console.size().rows; ++row) {
      for (size_t column = 0; column < firmware.console.size().columns; ++column) {
        const FakeConsole::Cell cell = firmware.console.At(column, row);
        if (cell.attribute == EFI_WHITE) text += cell.character;
      }
    }
    return ToUtf8(text);
  }

  // The rows that are not empty, without the blanks around them.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (size_t row = 0; row < firmware.console.size().rows; ++row) {
      const std::string text = firmware.console.Row(row);
      if (!text.empty()) rows.push_back(text.substr(text.find_first_not_of(' ')));
    }
    return rows;
  }

  void FillScreen() {
    for (size_t row = 0; row + 1 < ScreenGeometry().rows; ++row) {
      WriteTextAt(0, row, std::u16string(ScreenGeometry().columns, u'.'), kPlainAttribute);
    }
    FlushTextRows(0, ScreenGeometry().rows - 1);
  }

  static EFI_STRING_ID Add(const std::u16string& text) {
    return AddStringAllLanguages(OwnPackage(), text).value_or(0);
  }
};

}  // namespace orvo::test
