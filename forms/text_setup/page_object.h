// One form on the text screen: the title, the menu bar, the rows, their help, the keys and the
// version line.
#pragma once

#include "core/strings/hii_strings.h"
#include "core/text_ui/label_control.h"
#include "forms/text_setup/main_frame.h"

namespace orvo {

class ApplicationObject;

class PageObject final : public SetupObject {
 public:
  PageObject(ApplicationObject& application, PageNumber number);

  EFI_STATUS Draw() override;

  // EFI_UNSUPPORTED leaves the action to the application, unless it has been cleared.
  EFI_STATUS HandleAction(ActionData& action) override;

  // Leaves for the page before it in the history, or else for its parent.
  EFI_STATUS GoBack();

  bool IsTopLevel() const;
  void CancelEdit();

  // From the next drawing on: the link that asks for it may be among the rows that are replaced.
  void FocusQuestion(EFI_QUESTION_ID question) { wanted_question_ = question; }

  // The rows are made anew before they are next used: all pages' when a form has changed, and of
  // those with template questions whenever their lists may have.
  void InvalidateRows() { stale_ = true; }
  void InvalidateLists() { stale_ |= has_templates_; }

  const MainFrame& main_frame() const { return main_; }

 private:
  LabelControl& AddLabel(FrameType type, TextAlignment alignment);
  FrameObject& Frame(FrameType type);
  void FillRows();
  void AddRow(const ControlRecord& record);
  void FocusWantedQuestion();

  bool AllowsKey(const ActionData& action) const;
  bool IsInconsistent() const;
  std::u16string HelpText() const;

  ApplicationObject& application_;
  PageNumber number_;
  MainFrame main_;
  std::array<std::optional<FrameObject>, 6> frames_;  // By type, without the main one.
  LabelControl& title_;
  LabelControl& help_;
  LabelControl& key_help_;
  LabelControl& bottom_line_;
  EFI_QUESTION_ID wanted_question_ = 0;
  bool has_templates_ = false;
  bool stale_ = true;
};

inline bool PageHasControlInEdit(const PageObject& page) { return page.main_frame().IsEditing(); }

}  // namespace orvo
