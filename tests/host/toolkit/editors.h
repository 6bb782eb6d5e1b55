// The fixture of the editors' tests, which stands in for the application.
#pragma once

#include <gmock/gmock.h>

#include "tests/support/gui_test.h"

namespace orvo::test {

class EditorTest : public GuiTest, public GuiHost {
 public:
  EditorTest() { Seam<GuiHost>::Connect(*this); }

  // It has the focus.
  template <typename Editor>
  Editor& AddEditor(ValueKind kind, DisplayValue value, ValueDescription description = {},
                    const Properties& more = {}) {
    auto& editor = Add<Editor>(root(), {At{20, 20}, property::kSelectable(true), more});
    editor.SetValue(std::move(description));
    editor.SetValueKind(kind);
    editor.SetDisplayValue(std::move(value));
    CGuiApplication::Instance().SetFocus(editor.GetView());
    return editor;
  }

  // A control elsewhere, to take the focus.
  CViewNode& AddOther() {
    return Add<CControl>(root(), {Box{600, 600, 50, 50}, property::kSelectable(true)}).GetView();
  }

  // The values of the kActivated reports since the last call.
  std::vector<DisplayValue> TakeCommits() {
    std::vector<DisplayValue> values;
    for (const ControlReport& report : std::exchange(reports, {})) {
      if (report.code == CallbackCode::kActivated) values.push_back(report.value);
    }
    return values;
  }

  void ShowEmbeddedWindow(EmbeddedInputMode mode) override { window = mode; }
  void CloseEmbeddedWindow() override { window.reset(); }
  void WarnOfTooManyLines() override { ++warnings; }
  void WarnOfInvalidRange(BoundRecord* /*record*/) override {
    ++warnings;
    // The box takes the focus.
    CGuiApplication::Instance().SetFocus(AddOther());
  }
  bool TakesPasswordText(const BoundRecord& /*record*/) override { return takes_password_text; }
  void SetEditInputFlags(EditInputFlags flags) override { input_flags = flags; }

  std::optional<EmbeddedInputMode> window;
  int warnings = 0;
  bool takes_password_text = false;
  EditInputFlags input_flags = EditInputFlags::kNone;
};

}  // namespace orvo::test
