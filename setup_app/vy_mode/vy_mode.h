// VY Mode, the dashboard: the state of the machine on one screen, with the few choices that most
// users come for.
#pragma once

namespace orvo {

void BuildVyModePage();

// Between this page and the Advanced Mode window. Leaving takes the choices along.
void EnterVyMode();
void LeaveVyMode();
void OnF7Key();

// Puts the performance mode and the boot order into the variable cache, as before a save. Does
// nothing unless it is the current page.
void StoreVyChoices();

// Drops those choices and shows the cache, after that was filled anew.
void ReloadVyMode(bool from_defaults = false);

// The page's texts from the board are written in the language of the moment, so a new language has
// them written again.
void RewriteVyModeStrings();

}  // namespace orvo
