// The fixture of the forms engine's tests: the engine on the reference board's setup data, the
// sample driver beside it, and a front end that notes what it is asked to do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "forms/model/lookup.h"
#include "forms/seams/graphical_front_end.h"
#include "platform/protocols/post_screen.h"
#include "tests/support/engine_test.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/forms/sample.forms.h"
#include "tests/support/forms/sample_driver.h"

namespace orvo::test {

using testing::ElementsAre;
using testing::IsEmpty;

class NotingFrontEnd final : public GraphicalFrontEnd {
 public:
  static constexpr PageNumber kAdoptionPage = 5;

  std::optional<PageNumber> ShownPageNumber() override { return shown; }
  PageNumber AdoptionPageNumber() override { return kAdoptionPage; }
  void HideTab(const PageRecord& page) override { Note("hide", page.number); }
  void BuildAdvancedFormPage(PageNumber page) override { Note("build", page); }
  void SwitchAdvancedTab(PageNumber page) override { shown = page; }
  void OpenSaveExitDialog() override { calls.emplace_back("save and exit"); }
  void OpenExitNoSaveDialog() override { calls.emplace_back("exit"); }
  void OpenResetNoSaveDialog() override { calls.emplace_back("reset"); }
  void GoBackOrExit() override { calls.emplace_back("back"); }

  std::optional<PageNumber> shown;
  std::vector<std::string> calls;

 private:
  void Note(const std::string& call, PageNumber page) {
    calls.push_back(call + " form " + std::to_string(GetPageByIndex(page)->form_id));
  }
};

class FormsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadLanguageList();
    Seam<GraphicalFrontEnd>::Connect(front_end);
    boxes.clear();
    button = 0;
    LocateProtocol<PostScreenProtocol>()->DisplayMessageBox = NoteBox;
    ASSERT_EQ(sample->Start(), EFI_SUCCESS);
    ASSERT_EQ(OpenForms(), EFI_SUCCESS);
    SampleLog();
  }

  void TearDown() override {
    sample.reset();
    EngineTest::TearDown();
  }

  // Registers one more package list and parses everything again.
  static EFI_HII_HANDLE Publish(ByteView package_list, EFI_HANDLE driver = nullptr) {
    const EFI_HII_HANDLE handle = Firmware().hii.Add(package_list, driver);
    EXPECT_EQ(OpenForms(), EFI_SUCCESS);
    return handle;
  }

  static ControlRecord& Control(std::u16string_view prompt) {
    ControlRecord* control = FindControl(prompt);
    if (control == nullptr) throw std::runtime_error("No control is called " + ToUtf8(prompt));
    return *control;
  }
  static PageRecord& PageOf(std::u16string_view prompt) {
    return *GetPageByIndex(Control(prompt).page);
  }
  static uint64_t Value(std::u16string_view prompt) { return NumberOf(Control(prompt)); }
  static EFI_STATUS Set(std::u16string_view prompt, uint64_t number) {
    return EditNumber(Control(prompt), number);
  }
  static EFI_STATUS Type(std::u16string_view prompt, std::u16string_view text) {
    return Edit(Control(prompt), ElementBytes(text));
  }
  static EFI_STATUS Press(std::u16string_view prompt) { return Edit(Control(prompt), {}); }

  // What the sample driver has logged since this was last asked.
  std::vector<std::string> SampleLog() {
    constexpr std::string_view kPrefix = "sample: ";
    std::istringstream text(firmware.log.text().substr(logged_));
    logged_ = firmware.log.text().size();
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
      if (line.starts_with(kPrefix)) lines.push_back(line.substr(kPrefix.size()));
    }
    return lines;
  }

  // Each message box as "title: text", and the button that answers them.
  static inline std::vector<std::string> boxes;
  static inline uint8_t button = 0;

  std::optional<SampleDriver> sample{std::in_place};
  NotingFrontEnd front_end;

 private:
  static EFI_STATUS EFIAPI NoteBox(const char16_t* title, const char16_t* text, BoxType,
                                   uint8_t* chosen) {
    boxes.push_back(ToUtf8(title) + ": " + ToUtf8(text));
    if (chosen != nullptr) *chosen = button;
    return EFI_SUCCESS;
  }

  size_t logged_ = 0;
};

// The id that a new string of the package would get, which rises as the package grows.
inline EFI_STRING_ID NextStringId(EFI_HII_HANDLE package) {
  EFI_STRING_ID id = 1;
  while (Firmware().hii.String(package, id)) ++id;
  return id;
}

}  // namespace orvo::test
