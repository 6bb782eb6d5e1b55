// The looks of the dialogs that lead through an update: a band across the dimmed page, and in it a
// panel with a title, a line of text, large buttons to choose from, and small ones below.
#pragma once

#include "setup_app/dialogs/dialog_frame.h"

namespace orvo::look {

// The shade is for a page container, which paints its colour once.
inline constexpr Filled kWizardShade{kWholeScreen, theme::kScrim};
inline constexpr Filled kWizardBand{{0, 229, 1024, 340}, theme::kDialogBand};
inline constexpr Filled kWizardEdge{{0, 229, 1024, 2}, theme::kDialogOutline};
inline constexpr PropertyTable<6> kWizardPanel{Box{256, 229, 512, 340}, property::kKeepTab(true),
                                               property::kNavigationMode(NavigationMode::kWrap)};

// These lie within the panel.
inline constexpr Properties kWizardTitle{
    Box{0, 26, 512, 26}, TextStyle{theme::kDialogTitleSize, theme::kText, /*bold=*/true}};
inline constexpr Properties kWizardText{Box{0, 62, 512, 22},
                                        TextStyle{theme::kDialogTextSize, theme::kText}};
inline constexpr Filled kWizardRule{{0, 96, 512, 1}, theme::kDialogOutline};
inline constexpr Properties kWizardFirstButton{kDialogButton, Box{242, 277, 130, 35}};
inline constexpr Properties kWizardLastButton{kDialogButton, Box{382, 277, 130, 35}};

// A picture above a title.
inline constexpr Properties kWizardChoice{kPushButton,
                                          property::kIconPlacement(IconPlacement::kAbove),
                                          property::kIconSize(40),
                                          property::kTextInset(28),
                                          property::kWrapTitle(true),
                                          property::kFillColor.normal(theme::kDialogBand),
                                          property::kBorderColor.normal(theme::kDialogOutline)};

// What shows that such a button has been selected, wherever the focus is.
constexpr Properties ChoiceMark(bool is_chosen) {
  const Color text = is_chosen ? theme::kAccent : theme::kText;
  return {Looks(property::kTextColor, {text, text, {}, text, text}),
          property::kBorderColor.normal(is_chosen ? theme::kHoverEdge : theme::kDialogOutline)};
}

}  // namespace orvo::look
