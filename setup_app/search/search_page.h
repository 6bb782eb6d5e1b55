// The page on which settings are searched for, and changed where they are found.
#pragma once

#include "setup_app/bars/tooltips.h"

namespace orvo {

// Opens it, if one of the two modes is shown.
void OnF9Key();

inline constexpr ItemDescriptor kSearchButton{
    .text = Text::kSearchButton, .on_activate = OnF9Key, .on_hover = Tooltip<Text::kSearchTooltip>};

}  // namespace orvo
