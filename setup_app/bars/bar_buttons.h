// The buttons of the top and bottom bars, as items for the page tables of the two modes. Where both
// modes have a button, each has its own handler, and the pop-ups are the same.
#pragma once

#include "setup_app/bars/tooltips.h"

namespace orvo {

// The node id by which F4 finds the button on whichever mode is shown.
enum class BarButton { kLighting };

void OnLanguageButton(PageNode& button);
void OnVyLanguageButton(PageNode& button);
void OnLightingButton(PageNode& button);
void OnVyLightingButton(PageNode& button);
void OnHotkeysButton();
void OnSearchTopButton();
void OnF4Key();

// Each drops the list that was open before and opens its own under the button.
void OpenLanguagePopup(const PageNode& button);
void OpenLightingPopup(const PageNode& button);

void ExplainLighting(PageNode& button, bool entered);

// The note on the FAQ page, which lies over the button's page and takes no input. Each mode's page
// gets it hidden when it is built, and its button shows it.
void BuildFaqPopup(PageNode& window);
void BuildVyFaqPopup(PageNode& page);
void ShowAdvancedPopupPanel(PageNode& button, bool shown);
void ShowVyPopupPanel(PageNode& button, bool shown);

inline constexpr ItemDescriptor kLanguageButton{.text = Text::kLanguageButton,
                                                .on_activate = OnLanguageButton,
                                                .on_hover = Tooltip<Text::kLanguageTooltip>};
inline constexpr ItemDescriptor kVyLanguageButton{.text = Text::kLanguageButton,
                                                  .on_activate = OnVyLanguageButton,
                                                  .on_hover = Tooltip<Text::kLanguageTooltip>};

inline constexpr ItemDescriptor kLightingButton{
    .text = Text::kLightingButton, .on_activate = OnLightingButton, .on_hover = ExplainLighting};
inline constexpr ItemDescriptor kVyLightingButton{
    .text = Text::kLightingButton, .on_activate = OnVyLightingButton, .on_hover = ExplainLighting};

inline constexpr ItemDescriptor kSearchButton{
    .text = Text::kSearchButton,
    .on_activate = OnSearchTopButton,
    .on_hover = Tooltip<Text::kSearchTooltip, TooltipFit::kMoveIn>};

inline constexpr ItemDescriptor kHotkeysButton{
    .text = Text::kHotKeysButton,
    .on_activate = OnHotkeysButton,
    .on_hover = Tooltip<Text::kHotKeysTooltip, TooltipFit::kMoveIn>};

inline constexpr ItemDescriptor kFaqButton{
    .text = Text::kFaqButton,
    .on_activate = [](PageNode& button) { ShowAdvancedPopupPanel(button, true); },
    .on_hover = ShowAdvancedPopupPanel};
inline constexpr ItemDescriptor kVyFaqButton{
    .text = Text::kFaqButton,
    .on_activate = [](PageNode& button) { ShowVyPopupPanel(button, true); },
    .on_hover = ShowVyPopupPanel};

}  // namespace orvo
