// The buttons of the top and bottom bars that both modes have, as items for their page tables.
#pragma once

#include "setup_app/bars/tooltips.h"
#include "setup_app/dialogs/key_help.h"

namespace orvo {

// The node id by which F4 finds the button on whichever mode is shown.
enum class BarButton { kLighting };

// Each opens its list under the button.
void OnLanguageButton(PageNode& button);
void OnLightingButton(PageNode& button);
void OnF4Key();

void ExplainLighting(PageNode& button, bool entered);

// The note on the FAQ page, which lies over the button's page and takes no input.
void ShowAdvancedPopupPanel(PageNode& button, bool shown);

inline constexpr ItemDescriptor kLanguageButton{.text = Text::kLanguageButton,
                                                .on_activate = OnLanguageButton,
                                                .on_hover = Tooltip<Text::kLanguageTooltip>};

inline constexpr ItemDescriptor kLightingButton{
    .text = Text::kLightingButton, .on_activate = OnLightingButton, .on_hover = ExplainLighting};

inline constexpr ItemDescriptor kHotkeysButton{.text = Text::kHotKeysButton,
                                               .on_activate = OpenKeyHelp,
                                               .on_hover = Tooltip<Text::kHotKeysTooltip>};

inline constexpr ItemDescriptor kFaqButton{
    .text = Text::kFaqButton,
    .on_activate = [](PageNode& button) { ShowAdvancedPopupPanel(button, true); },
    .on_hover = ShowAdvancedPopupPanel};

}  // namespace orvo
