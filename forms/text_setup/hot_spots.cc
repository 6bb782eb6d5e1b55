#include "forms/text_setup/hot_spots.h"

#include "core/hooks/hooks.h"
#include "forms/actions/setup_actions.h"
#include "forms/text_setup/application.h"
#include "forms/text_setup/controls/menu_item_control.h"

namespace orvo {
namespace {

// The lines of the key legend that act when they are clicked.
enum LegendLine { kGeneralHelp = 4, kPreviousValues, kOptimizedDefaults, kSaveAndExit, kEscape };

constexpr auto kOkLeftAligned =
    BoxType(static_cast<uint8_t>(BoxType::kOk) | static_cast<uint8_t>(TextAlignment::kLeft) << 4);

constexpr MessageBoxPrompt kLoadDefaultsPrompt{Text::kLoadDefaultsTitle,
                                               Text::kLoadDefaultsQuestion};

void OnMainAreaClick(ApplicationObject& application, const ActionData& click, size_t) {
  if (click.click()->click == PointerButtons::kSecondary) application.AskToExit();
}

void OnKeyHelpClick(ApplicationObject& application, const ActionData& click, size_t line) {
  if (click.Meaning() != KeyAction::kEnter && click.Meaning() != KeyAction::kClick) return;
  switch (line) {
    case kGeneralHelp:
      ShowConfirmationBox({Text::kTextModeHelpTitle, Text::kTextModeHelp}, kOkLeftAligned);
      break;
    case kPreviousValues:
      DiscardChanges(&kLoadPreviousPrompt);
      break;
    case kOptimizedDefaults:
      CallHookWithArgs(HOOK_LOAD_DEFAULTS, ForwardLoadDefaults, Caches().standard_defaults,
                       &kLoadDefaultsPrompt);
      break;
    case kSaveAndExit:
      application.AskToSaveAndExit();
      break;
    case kEscape:
      application.GoBackOrExitPage();
      break;
    default:
      break;
  }
}

constexpr HotClickEntry kHotClicks[] = {
    {kLargestTextGeometry, {1, 3, 65, 27}, OnMainAreaClick},
    {kLargestTextGeometry, {67, 3, 33, 12}, nullptr},
    {kLargestTextGeometry, {67, 16, 33, 14}, OnKeyHelpClick},
    {kFallbackTextGeometry, {1, 3, 52, 19}, OnMainAreaClick},
    {kFallbackTextGeometry, {54, 3, 25, 9}, nullptr},
    {kFallbackTextGeometry, {54, 13, 25, 9}, OnKeyHelpClick},
};

}  // namespace

std::span<const HotClickEntry> HotClickTable() { return kHotClicks; }

bool HotKeyObject::Matches(const ActionData& action) const {
  return action.key() != nullptr && MatchesKey(*action.key(), {entry_.scan_code, 0, kNoModifiers});
}

EFI_STATUS HotKeyObject::HandleAction(ActionData& action) {
  if (!Matches(action)) return EFI_UNSUPPORTED;
  entry_.handler();
  action.ClearAction();
  return EFI_SUCCESS;
}

EFI_STATUS HotClickObject::HandleAction(ActionData& action) {
  const PointerRecord* click = action.click();
  if (click == nullptr || entry_.screen != ScreenGeometry() ||
      IsPageModal(application_.page_number()) || !entry_.area.Contains(click->column, click->row)) {
    return EFI_UNSUPPORTED;
  }
  if (entry_.handler != nullptr) entry_.handler(application_, action, click->row - entry_.area.row);
  action.ClearAction();
  return EFI_SUCCESS;
}

}  // namespace orvo
