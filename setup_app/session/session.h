// The frame of the graphical setup: how it takes over the screen, reads the forms and shows its
// first page, and how it gives everything back.
#pragma once

#include "core/variables/variable_cache.h"

namespace orvo {

// Returns when the user leaves, unless what was saved needs a reset. EFI_NOT_FOUND without a
// screen.
EFI_STATUS EnterGraphicalSetup();

// Asks for the password, once in a boot. Every way into the setup leads through here.
void BeforeSetupEntry();

// Shows the mode that the settings ask for. The first call reads the forms and builds the modes.
EFI_STATUS EnterGui();

// Undoes what leaving without saving does not undo by itself: the choice of a language.
void ResetGuiSession();

// The present language has been saved, and is the one to go back to from now on.
void KeepEntryLanguage();

// Shows all texts in the language that the variable cache names, from the next update on.
void FollowStoredLanguage();

// The variable cache as it was when this setup was entered.
VariableCache& ValuesAtEntry();

}  // namespace orvo
