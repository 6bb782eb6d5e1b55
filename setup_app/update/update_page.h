// DE Vavur, the BIOS update utility: its page, on which the user picks an image from a drive.
#pragma once

#include "platform/uefi/types.h"
#include "resources/text.h"
#include "setup_app/update/bios_image.h"

namespace orvo {

// A flash-update or recovery boot. The utility is then all there is of the setup.
bool IsUpdateBoot();

// Makes the page the current one, flashes a capsule if the platform has handed one over, and
// returns to the main loop. The status is that of clearing EnterVyUpdate.
EFI_STATUS RunVyFlash();

// The rest is for while the utility runs.

// Shows the page with the focus on its drives.
void ShowFlashDrives();

// Says whether the link to the update server is up.
void SetInternetItemText(Text text);

// Null clears the box.
void ShowNewBiosInfo(const BiosInfo* info);
void ShowStandardFileName(const BiosInfo& info);

// The bar and its status text take the help's place.
enum class FlashProgressMode { kHidden, kShown };
void SetFlashProgressMode(FlashProgressMode mode);
void SetFlashProgress(uint32_t percent);

}  // namespace orvo
