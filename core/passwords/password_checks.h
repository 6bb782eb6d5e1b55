// The user password guards the boot and the administrator password the setup. Whichever is given
// first decides the access level until the next reset.
#pragma once

#include "core/engine/engine_state.h"

namespace orvo {

// Also tells the board's forms, through SystemAccess.
EFI_STATUS SetSystemAccess(Access level);

// The board's forms then grey out what is the administrator's, and whatever changes settings past
// the forms must refuse to.
inline bool IsAtUserLevel() { return Engine().AccessLevel == Access::kUser; }

// Asks until a password matches or the attempts are used up, and sets the level that it answers.
Access PasswordPrompt(size_t& attempts);

// After three wrong passwords these do not return: the machine stays locked until it is reset.

// The default and a handler of HOOK_CHECK_POST_PASSWORD; the second follows the boot policy. True
// when they have asked.
bool CheckUserPassword();
bool CheckUserPswHandler();

// For a boot that must stop in setup after the user's password was given: says why, and asks until
// a password opens setup.
void RaiseToAdministrator();

// The default and first handler of HOOK_BEFORE_SETUP.
void CheckAdminPassword();

}  // namespace orvo
