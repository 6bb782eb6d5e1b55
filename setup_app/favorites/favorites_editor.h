// The page on which favourites are picked from a tree of the forms, and removed again.
#pragma once

#include "setup_app/bars/tooltips.h"

namespace orvo {

// Opens it, if the Advanced Mode window is shown.
void OnF3Key();

// Of the window's top bar: opens it.
void OnFavoritesButton();

inline constexpr ItemDescriptor kFavoritesButton{.text = Text::kFavoritesButton,
                                                 .on_activate = OnFavoritesButton,
                                                 .on_hover = Tooltip<Text::kFavoritesTooltip>};

}  // namespace orvo
