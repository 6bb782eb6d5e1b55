#include "forms/text_setup/page_object.h"

#include "core/setup_data/engine_tables.h"
#include "forms/conditions/conditions.h"
#include "forms/questions/templates.h"
#include "forms/text_setup/application.h"
#include "forms/text_setup/control_map.h"
#include "forms/text_setup/controls/command_controls.h"
#include "forms/text_setup/controls/menu_item_control.h"
#include "forms/text_setup/screen.h"

namespace orvo {
namespace {

// The prompts and help texts that the main page shows in place of its own controls.
constexpr std::pair<Text, Text> kMainPageLines[] = {
    {Text::kLoadFailSafeTitle, Text::kLoadFailSafeHelp},
    {Text::kLoadDefaultsTitle, Text::kLoadDefaultsHelp},
    {Text::kSaveAndExitTitle, Text::kSaveAndExitHelp},
    {Text::kExitWithoutSavingTitle, Text::kExitWithoutSavingHelp},
    {Text::kSaveAndResetTitle, Text::kSaveAndResetHelp},
    {Text::kResetWithoutSavingTitle, Text::kResetWithoutSavingHelp},
};

// After the main frame, in the order in which they are offered an action.
constexpr FrameType kOuterFrames[] = {FrameType::kTitle, FrameType::kHelp, FrameType::kKeyHelp,
                                      FrameType::kMenuBar, FrameType::kBottomLine};

}  // namespace

// Building

PageObject::PageObject(ApplicationObject& application, PageNumber number)
    : application_(application),
      number_(number),
      main_(LayoutOf(FrameType::kMain), [this](const ActionData& key) { return AllowsKey(key); }),
      title_(AddLabel(FrameType::kTitle, TextAlignment::kCenter)),
      help_(AddLabel(FrameType::kHelp, TextAlignment::kLeft)),
      key_help_(AddLabel(FrameType::kKeyHelp, TextAlignment::kLeft)),
      bottom_line_(AddLabel(FrameType::kBottomLine, TextAlignment::kCenter)) {
  Frame(FrameType::kMenuBar)
      .AddControl(CreateControl({.type = ControlType::kMenuItem, .page = number}, application));
  FillRows();
}

FrameObject& PageObject::Frame(FrameType type) {
  std::optional<FrameObject>& frame = frames_[static_cast<size_t>(type)];
  return frame ? *frame : frame.emplace(LayoutOf(type));
}

LabelControl& PageObject::AddLabel(FrameType type, TextAlignment alignment) {
  auto owned = std::make_unique<LabelControl>();
  LabelControl& label = *owned;
  label.SetAlignment(alignment);
  Frame(type).AddControl(std::move(owned));
  return label;
}

void PageObject::FillRows() {
  if (!std::exchange(stale_, false)) return;
  main_.RemoveControls();
  has_templates_ = false;
  if (number_ == kMainPage) {
    for (const auto& [prompt, help] : kMainPageLines) {
      main_.AddControl(std::make_unique<TextLineControl>(prompt, help));
    }
  } else if (const PageRecord* page = GetPageByIndex(number_)) {
    for (const ControlRecord* record : page->controls) AddRow(*record);
  }
}

void PageObject::AddRow(const ControlRecord& record) {
  if (!IsTemplateQuestion(record)) {
    main_.AddControl(CreateControl(record, application_));
    return;
  }
  has_templates_ = true;
  for (const ControlRecord& row : ExpandTemplate(record)) {
    main_.AddControl(CreateControl(row, application_));
  }
}

// Drawing

EFI_STATUS PageObject::Draw() {
  if (PageHasControlInEdit(*this)) return main_.Draw();
  FillRows();
  FocusWantedQuestion();
  DrawBackdrop();
  main_.Draw();
  DrawBorders();

  title_.SetText(TextOf(OwnPackage(), Tables().screen_strings.title));
  key_help_.SetText(TextOf(Text::kKeyLegend));
  bottom_line_.SetText(TextOf(Text::kVersionLine));
  help_.SetText(HelpText());
  for (const FrameType type : kOuterFrames) {
    if (type != FrameType::kHelp) Frame(type).Draw();
  }
  // Last, because a help text that scrolls flushes the screen.
  Frame(FrameType::kHelp).Draw();
  return EFI_SUCCESS;
}

std::u16string PageObject::HelpText() const {
  const SetupControl* control = main_.FocusedControl();
  if (control == nullptr || control->record().help == 0) return u"";
  return TextOf(control->record().hii_handle, control->record().help);
}

// Input

EFI_STATUS PageObject::HandleAction(ActionData& action) {
  EFI_STATUS status = main_.HandleAction(action);
  for (const FrameType type : kOuterFrames) {
    if (status == EFI_UNSUPPORTED) status = Frame(type).HandleAction(action);
  }
  if (status != EFI_UNSUPPORTED) return status;
  if (IsPageModal(number_)) {
    action.ClearAction();
    return EFI_UNSUPPORTED;
  }
  return action.Meaning() == KeyAction::kEscape ? GoBack() : EFI_UNSUPPORTED;
}

EFI_STATUS PageObject::GoBack() {
  const PageRecord* page = GetPageByIndex(number_);
  if (page == nullptr) return EFI_UNSUPPORTED;
  const std::optional<PageNumber> previous = application_.history().FindPageHistoryEntry(*page);
  if (IsTopLevel() ? !previous : page->parent == number_) return EFI_UNSUPPORTED;
  if (!IsTopLevel()) {
    if (IsInconsistent()) return EFI_ABORTED;
    main_.Rewind();
  }
  const PageNumber target = previous.value_or(page->parent);
  if (!application_.ShowPage(target, PageChange::kPageChange)) application_.ShowStartPage();
  return EFI_SUCCESS;
}

bool PageObject::IsTopLevel() const {
  const PageRecord* page = GetPageByIndex(number_);
  return page == nullptr || page->parent == kMainPage;
}

// While the page's values contradict each other, only the focused control takes keys.
bool PageObject::AllowsKey(const ActionData& action) const {
  const bool acts = action.Meaning() != KeyAction::kNone || application_.IsHotKey(action);
  return !acts || !IsInconsistent();
}

bool PageObject::IsInconsistent() const {
  const PageRecord* page = GetPageByIndex(number_);
  return page != nullptr && CheckInconsistentConditions(*page);
}

void PageObject::FocusWantedQuestion() {
  const EFI_QUESTION_ID question = std::exchange(wanted_question_, 0);
  if (question == 0) return;
  const auto controls = main_.controls();
  const auto found = std::ranges::find_if(controls, [question](const auto& control) {
    return control->record().question_id == question;
  });
  main_.Focus(found - controls.begin());
}

void PageObject::CancelEdit() {
  if (SetupControl* control = main_.FocusedControl()) control->CancelEdit();
}

}  // namespace orvo
