// The page that saves the settings to a USB drive and loads them back. What a profile holds is up
// to the board's module that opens it.
#pragma once

#include "platform/protocols/setup_services.h"

namespace orvo {

// Returns when the user leaves the page. Without a USB drive it says so and gives EFI_LOAD_ERROR.
EFI_STATUS LaunchUserProfilePage(UserProfileCallback callback);

}  // namespace orvo
